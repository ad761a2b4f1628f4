#pragma once

// mkmta-answers --from-met DATA: the answers script drafted from a met file.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "answers/changes/set_option.h"
#include "answers/file_reader.h"

namespace mkmta::answers {

struct DraftRequest {
  std::string met;                  // the met file
  std::optional<std::string> name;  // --name; DATA's stem + ".mta" when not given
  std::vector<Change> changes;      // --set, applied on top of the draft
};

// Writes the draft's script to `out`, or says on `err` why not and writes
// nothing. Returns the exit status (AnswersStatus).
int draft_answers(const DraftRequest& request, const FileReader& read_met, std::ostream& out,
                  std::ostream& err);

// The bytes of the met file `path`, at most kMetFileLimit + 1 of them.
// Throws UnreadableFile.
std::string read_met_bytes(const std::string& path);

}  // namespace mkmta::answers
