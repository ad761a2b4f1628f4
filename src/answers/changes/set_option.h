#pragma once

// --set KEY=VALUE[,UNITS]: its syntax, read here, and the change it makes to
// an answer sheet. Whether mkmta accepts the value there is judged with the
// other answers (answers/changes/answer_checks.h).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answers/sheet/answer_sheet.h"

namespace mkmta::answers {

// One --set: KEY=VALUE, KEY=VALUE,UNITS or KEY=,UNITS.
struct Change {
  std::string setting;               // as given, for messages
  int line = 0;                      // the catalogue line, 1 to 61
  std::optional<std::string> value;  // the new answer, as it will be typed
  std::optional<std::string> units;  // the new units keyword
};

// Reads one --set. KEY is a line number (1 to 61) or the line's keyword where
// only one line has it. VALUE must read as the line's answer type; UNITS is
// a letter or a word of the line's units question, judged as that question
// judges it (a word that names another unit, such as mph, is refused), a
// units keyword it can give, or for the relative humidity its scale answer,
// 1 or 2. Throws UsageError.
Change parse_change(std::string_view setting);

// Applies the changes in order; a later change of a line wins.
void apply_changes(const std::vector<Change>& changes, AnswerSheet& sheet);

}  // namespace mkmta::answers
