#pragma once

// In-process runs for the tests: a questionnaire section on given answers,
// or the whole program.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/answer_state.h"
#include "dialogue/console.h"
#include "dialogue/output_sink.h"
#include "metafile/files/file_system.h"
#include "metafile/records/record_writer.h"
#include "questionnaire/session.h"
#include "run/mkmta_command.h"
#include "support/memory_files.h"

namespace mkmta::test {

// Console output collected in memory.
class StringSink final : public OutputSink {
 public:
  void write(std::string_view text) override { text_.append(text); }
  void flush() override {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A questionnaire section run on `input`, with the console output in
// `out.text()` and the meta file, kept in memory, in `file()`.
struct Harness {
  explicit Harness(const std::string& input)
      : in(input), console(in, out), meta(files.create(kName)) {}

  Session session() { return Session{console, answers, registry, meta}; }
  const std::string& file() const { return files.content(kName); }

  static constexpr const char* kName = "test.mta";
  std::stringbuf in;
  StringSink out;
  Console console;
  AnswerState answers;
  ColumnRegistry registry;
  MemoryFileSystem files;
  MetaFile meta;
};

struct RunResult {
  int status;
  std::string out;
  std::string err;
};

// Runs mkmta in-process on `input`, with meta files in `files`.
inline RunResult run_with(FileSystem& files, const std::string& input,
                          const std::vector<std::string>& arguments = {}) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  int status = run_mkmta(in, out, err, arguments, files);
  return {status, out.str(), err.str()};
}

// The same with meta files in `folder` on disk.
inline RunResult run_in(const std::string& folder, const std::string& input,
                        const std::vector<std::string>& arguments = {}) {
  PosixFileSystem files(folder);
  return run_with(files, input, arguments);
}

}  // namespace mkmta::test
