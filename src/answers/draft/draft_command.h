#pragma once

// mkmta-answers --from-met DATA: the answers script drafted from a met file.

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "answers/changes/set_option.h"
#include "answers/file_reader.h"
#include "answers/sheet/answer_sheet.h"

namespace mkmta::answers {

struct DraftRequest {
  std::string met;                  // the met file
  std::optional<std::string> name;  // --name; DATA's stem + ".mta" when not given
  std::vector<Change> changes;      // --set, applied on top of the draft
};

// Drafts the answers into `sheet`, or says on `err` why not. Returns the
// exit status (AnswersStatus); the sheet is whole only with kAnswersOk.
int draft_answers(const DraftRequest& request, const FileReader& read_met, AnswerSheet& sheet,
                  std::ostream& err);

// How a draft says what is wrong: one line, after the program's name and
// the file's.
using Say = std::function<void(const std::string&)>;

struct MetLayout;

// The sheet drafted from `layout` for the meta file `name`: `adjust`, when
// given, changes the draft, then `changes` (--set) go on top; problems are
// said by `say`. Returns the exit status (AnswersStatus).
int draft_from_layout(const MetLayout& layout, const std::string& name, const std::vector<Change>& changes,
                      AnswerSheet& sheet, const Say& say, const std::function<void(AnswerSheet&)>& adjust = {});

// The bytes of the met file `path` read with `read_met`, or the status of
// why not, said on `err` (unreadable: kAnswersUsage) or by `say` (above
// the size a draft reads: kAnswersRefused).
struct MetBytes {
  std::string bytes;
  int status = 0;  // kAnswersOk when read
};
MetBytes read_for_draft(const std::string& path, const FileReader& read_met, const Say& say, std::ostream& err);

// The bytes of the met file `path`, at most kMetFileLimit + 1 of them.
// Throws UnreadableFile.
std::string read_met_bytes(const std::string& path);

}  // namespace mkmta::answers
