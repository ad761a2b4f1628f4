#pragma once

// The dialogue of one run of mkmta: met file after met file, each described
// question by question into its meta file.

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/answer_state.h"
#include "dialogue/console.h"
#include "metafile/records/record_writer.h"
#include "questionnaire/columns/column_registry.h"

namespace mkmta {

class FileSystem;
class OutputFile;
class OutputSink;

// One line of mkmta's own on standard error, "mkmta: <text>", shown at once.
void report(std::ostream& err, std::string_view text);

class MetFileDialogue {
 public:
  // Answers from `in`, the dialogue to `out`, warnings to `err`, meta files
  // through `files`. `meta_file_names` name, in order, the meta files whose
  // typed name is blank. `terminal` says which of `in` and `out` are
  // terminals.
  MetFileDialogue(std::streambuf& in, OutputSink& out, std::ostream& err,
                  const std::vector<std::string>& meta_file_names, FileSystem& files,
                  Terminal terminal);

  // Asks for met files until the answer is no. Throws RunError.
  void run();

  // Where the backup copy keeps the previous contents of a meta file that
  // this run cut off and did not complete, or empty.
  std::string backup_copy_note() const;

  // Shows the dialogue so far, before a warning or diagnostic; on a screen,
  // from the start of a line.
  void show_dialogue();

 private:
  void describe_met_file(int unit);
  std::string meta_file_name(int unit);
  std::unique_ptr<OutputFile> open(const std::string& name);
  void warn(const std::string& text);

  Console console_;
  Terminal terminal_;
  std::ostream& err_;
  AnswerState answers_;
  ColumnRegistry registry_;
  const std::vector<std::string>& arguments_;
  std::size_t next_argument_ = 0;
  FileSystem& files_;
  std::optional<MetaFile> meta_;  // the meta file of the current met file
  std::string name_line_;  // the input line the typed meta file name came from
};

}  // namespace mkmta
