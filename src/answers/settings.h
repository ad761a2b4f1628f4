#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "answers/sheet.h"

namespace mkmta {

// A command line that cannot be followed; the message says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One --set: KEY=VALUE, KEY=VALUE,UNITS or KEY=,UNITS.
struct Change {
  std::string setting;                  // as given, for messages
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

// Why mkmta could not be given `name` at its meta file name question so that
// it writes a file of exactly that name; empty when it can.
std::string name_problem(std::string_view name);

// Applies the changes in order; a later change of a line wins.
void apply_changes(const std::vector<Change>& changes, AnswerSheet& sheet);

}  // namespace mkmta
