#pragma once

// mkmta-answers --from-met RAW --write-met MET: RAW read as it comes, MET
// written as a meta file can describe it, and the answers that describe
// MET drafted.

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "answers/changes/set_option.h"
#include "answers/file_reader.h"
#include "answers/sheet/answer_sheet.h"

namespace mkmta::answers {

// A MET file that could not be written; the message names it and says why.
class UnwritableFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes a whole file, or throws UnwritableFile; the file is never left
// half-written.
using FileWriter = std::function<void(const std::string& path, std::string_view bytes)>;

// Whether two paths name the same file (the same one as written, or the
// same inode of an existing file).
using SameFile = std::function<bool(const std::string& a, const std::string& b)>;

struct WriteMetRequest {
  std::string raw;                  // --from-met RAW
  std::string met;                  // --write-met MET
  std::optional<std::string> name;  // --name; MET's stem + ".mta" when not given
  std::vector<Change> changes;      // --set
  bool keep_columns = false;        // --keep-columns
};

// Writes MET and drafts its answers into `sheet`, or says on `err` why not
// (MET then not written). Returns the exit status (AnswersStatus).
int write_met_answers(const WriteMetRequest& request, const FileReader& read_raw, const FileWriter& write,
                      const SameFile& same_file, AnswerSheet& sheet, std::ostream& err);

// The real file system's: MET written to a temporary file beside it, then
// renamed over it.
void write_file_whole(const std::string& path, std::string_view bytes);
bool is_same_file(const std::string& a, const std::string& b);

}  // namespace mkmta::answers
