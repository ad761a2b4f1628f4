/*
 * Turns the text of a --set option into a Change and writes such changes into an answer sheet.
 * parse_change splits the setting at its first '=' and the first ',' after it, finds the line from
 * the key, and then has the value and units read by that line's rule. Whatever cannot be read ends
 * in refuse, which throws UsageError, so a Change that is returned names a valid line and holds a
 * value, units or both. apply_changes relies on this and does no checks of its own.
 */
#include "answers/changes/set_option.h"

#include <algorithm>

#include "answers/sheet/line_rules.h"
#include "common/usage_error.h"
#include "dialogue/number_token.h"
#include "metafile/catalogue.h"
#include "questionnaire/columns/follow_ups.h"
#include "questionnaire/units/units.h"

namespace mkmta::answers {
namespace {

// Line numbers are written with at most this many digits.
constexpr std::size_t kLineDigits = 2;

// Never returns, and the callers count on that: they go on without a return of their own after a
// refusal.
[[noreturn]] void refuse(std::string_view setting, const std::string& why) {
  throw UsageError("--set " + std::string(setting) + ": " + why);
}

// A key made of digits alone is a line number; anything else, even "-1", is looked up as a
// keyword.
int line_of_key(std::string_view setting, std::string_view key) {
  if (key.empty()) refuse(setting, "no KEY before '=': give a line number or a keyword");
  if (std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    int line = 0;
    if (key.size() <= kLineDigits) line = std::stoi(std::string(key));
    if (line < 1 || line > kCatalogueLines) {
      refuse(setting, "no line " + std::string(key) + ": the lines of a meta file are 1 to " +
                       std::to_string(kCatalogueLines));
    }
    if (line_rule(line).kind == AnswerKind::kSeparator) {
      refuse(setting, "line " + std::string(key) + " is the separator line; it holds no answer");
    }
    return line;
  }
  std::vector<int> lines;
  // Collects every line with the keyword instead of stopping at the first, so that a shared
  // keyword is refused with all its lines listed.
  for (int line = 1; line <= kCatalogueLines; ++line) {
    if (catalogue_line(line).keyword == key) lines.push_back(line);
  }
  if (lines.empty()) {
    refuse(setting, "\"" + std::string(key) +
                     "\" is neither a line number (1 to " + std::to_string(kCatalogueLines) +
                     ") nor a keyword of a meta file line");
  }
  if (lines.size() > 1) {
    std::string which;
    for (int line : lines) which += (which.empty() ? "" : " and ") + described_line(line);
    refuse(setting, std::string(key) + " names " + which + ": give the line number instead");
  }
  return lines.front();
}

// Returns the text to be typed as the answer. A token that is no number and one that is out of
// range are refused with different messages.
std::string number_answer(std::string_view setting, int line, std::string_view token) {
  bool integer = is_integer_answer(line_rule(line).kind);
  NumberError error = integer ? parse_integer_token(token).error : parse_real_token(token).error;
  std::string what = integer ? "a whole number" : "a number";
  if (error == NumberError::kSyntax) {
    refuse(setting, "\"" + std::string(token) + "\" is not " + what + "; " + described_line(line) +
                     " takes " + what);
  }
  if (error == NumberError::kRange) {
    refuse(setting, "\"" + std::string(token) + "\" is beyond the numbers mkmta reads for " +
                     described_line(line));
  }
  // A whole number is typed as mkmta takes it: 7.9 is 7.
  if (integer) return std::to_string(parse_integer_token(token).value);
  // A real number keeps the spelling it was given, so no digits are lost by converting it and
  // back.
  return std::string(token);
}

std::string choices_of(const UnitsQuestion& question) {
  std::string text;
  for (const UnitsChoice& choice : question.choices) {
    if (!text.empty()) text += ", ";
    text += std::string(1, choice.letter) + " (" + std::string(choice.keyword) + ")";
  }
  return text;
}

// Returns the units keyword to store, whichever form the user gave. The line's rule decides which
// forms are open: the choices of a units question, or a scale number or keyword for the humidity.
std::string units_answer(std::string_view setting, int line, std::string_view units) {
  const LineRule& rule = line_rule(line);
  if (units.empty()) refuse(setting, "no UNITS after ','");
  if (rule.units) {
    // An exact keyword is taken as it stands, before match_units gets to judge the text by its
    // first letter.
    for (const UnitsChoice& choice : rule.units->choices) {
      if (choice.keyword == units) return std::string(choice.keyword);
    }
    // A letter, or a word judged as the units question judges it (mph is
    // refused at a wind speed question, meters taken as meters per second).
    std::string_view keyword = match_units(*rule.units, units.front(), units);
    if (!keyword.empty()) return std::string(keyword);
    refuse(setting, "\"" + std::string(units) + "\" is not a units answer of " + described_line(line) +
                     ": " + choices_of(*rule.units));
  }
  if (rule.humidity_scale) {
    IntegerParse scale = parse_integer_token(units);
    // A number with no scale keyword is not refused at once; it falls through to the keyword test
    // and then to the message listing both scales.
    if (scale.error == NumberError::kNone && !humidity_units(scale.value).empty()) {
      return std::string(humidity_units(scale.value));
    }
    if (humidity_scale(units) != 0) return std::string(units);
    refuse(setting, "\"" + std::string(units) + "\" is not a scale answer of " + described_line(line) +
                     ": 1 (" + std::string(humidity_units(1)) + ") or 2 (" +
                     std::string(humidity_units(2)) + ")");
  }
  // Lines with fixed units refuse any UNITS, even the very keyword they carry.
  refuse(setting, described_line(line) + " has no units question: it always carries " +
                   std::string(rule.fixed_units));
}

}  // namespace

Change parse_change(std::string_view setting) {
  std::size_t equals = setting.find('=');
  if (equals == std::string_view::npos) {
    refuse(setting, "no '=': write KEY=VALUE, KEY=VALUE,UNITS or KEY=,UNITS");
  }
  Change change;
  change.setting = std::string(setting);
  // The line has to be known first, since its rule decides how the value and units are read.
  change.line = line_of_key(setting, setting.substr(0, equals));
  std::string_view rest = setting.substr(equals + 1);
  std::size_t comma = rest.find(',');
  // Without a comma this takes all of rest. "12=3,C" gives the value "3" and the units "C";
  // "12=,C" gives an empty value and changes the units alone.
  std::string_view value = rest.substr(0, comma);
  // "12=" is refused here, while "12=," passes and is refused by units_answer for its empty units.
  if (value.empty() && comma == std::string_view::npos) {
    refuse(setting, "nothing after '=': write KEY=VALUE, KEY=VALUE,UNITS or KEY=,UNITS");
  }
  if (!value.empty()) change.value = number_answer(setting, change.line, value);
  if (comma != std::string_view::npos) {
    change.units = units_answer(setting, change.line, rest.substr(comma + 1));
  }
  return change;
}

// Value and units are set independently, so a later change of the units keeps the value an earlier
// one gave the same line. Each change.line is used as an index unchecked and must come from
// parse_change.
void apply_changes(const std::vector<Change>& changes, AnswerSheet& sheet) {
  for (const Change& change : changes) {
    LineAnswer& answer = sheet.lines[static_cast<std::size_t>(change.line)];
    // A new value also drops the lost text and the remark stored with the answer; a change of
    // units alone leaves both in place.
    if (change.value) {
      answer.value_set = true;
      answer.value = *change.value;
      answer.lost_text.clear();
      answer.remark.clear();
    }
    if (change.units) {
      answer.units_set = true;
      answer.units = *change.units;
    }
  }
}

}  // namespace mkmta::answers
