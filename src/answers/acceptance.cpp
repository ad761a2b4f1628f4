/*
 * Judges whether the answers in a sheet are ones mkmta would take, and invents answers for lines
 * whose value was lost. fill_lost_values edits the sheet in place and check_answers only reads it,
 * so filling belongs before checking. Both look up each line's rule and read its text through
 * typed_answer, so they see the same number. Refusals are gathered as Problems, at most one for
 * each line from check_answers, and the walk goes on after a refusal.
 */
#include "answers/acceptance.h"

#include <algorithm>
#include <string>

#include "answers/line_rules.h"
#include "dialogue/answers.h"
#include "dialogue/number_token.h"
#include "metafile/meta_reader.h"
#include "questionnaire/column_protocol.h"
#include "questionnaire/column_questions.h"
#include "questionnaire/column_registry.h"
#include "questionnaire/follow_ups.h"
#include "questionnaire/site_section.h"
#include "questionnaire/units.h"

namespace mkmta {
namespace {

// std::to_string gives six decimals, so 45.5 arrives as "45.500000" and leaves as "45.5". The
// decimal point stops the stripping: "100.000000" becomes "100." and then "100", keeping its own
// zeros.
std::string number_text(float value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// Exponents of zero or less give 1. The result fits 64 bits up to an exponent of 18.
std::int64_t power_of_ten(int exponent) {
  std::int64_t value = 1;
  for (int i = 0; i < exponent; ++i) value *= 10;
  return value;
}

// The width depends on the units as well as the line, so the answer's units must be set before
// this is called.
int width_of(int line, const LineAnswer& answer) {
  return field_width(catalogue_line(line), answer.units);
}

int decimals_of(int line) {
  return catalogue_line(line).kind == ValueKind::kReal2 ? 2 : 1;
}

const std::string kHelpRefusal = std::to_string(kHelpCode) +
                                 " is the help code: mkmta would show the help text instead of "
                                 "taking it";

// True when a column line already answers `value`.
bool column_value_taken(const AnswerSheet& sheet, std::int32_t value) {
  // Lines without a value are skipped, while values filled in earlier count as taken. Two lost
  // columns of width 4 therefore get -1000 and then -1001.
  for (int line = 1; line <= kCatalogueLines; ++line) {
    const LineAnswer& answer = sheet.lines[line];
    if (line_rule(line).kind != AnswerKind::kColumn || answer.value.empty()) continue;
    TypedAnswer typed = typed_answer(line, answer.value);
    if (typed.readable && typed.integer == value) return true;
  }
  return false;
}

// The largest known column answer, for a data column count that was lost.
std::int64_t largest_column(const AnswerSheet& sheet) {
  // Starting from 0 means negative column answers never raise the result.
  std::int64_t largest = 0;
  for (int line = 1; line <= kCatalogueLines; ++line) {
    if (line_rule(line).kind != AnswerKind::kColumn || sheet.lines[line].value.empty()) continue;
    TypedAnswer typed = typed_answer(line, sheet.lines[line].value);
    if (typed.readable) largest = std::max<std::int64_t>(largest, typed.integer);
  }
  return largest;
}

// Values too wide for a field of `width`: 10^width, or -10^(width-1) where
// the question takes nothing above 99; for reals the first power of ten with
// one integer digit too many. Columns take unused negative numbers, which
// pass the column checks whatever the data column count.
Problems fill_line(AnswerSheet& sheet, int line) {
  LineAnswer& answer = sheet.lines[line];
  const LineRule& rule = line_rule(line);
  int width = width_of(line, answer);
  if (rule.kind == AnswerKind::kColumn) {
    // The minus sign takes one character: for width 4 this is -1000, five characters and so one
    // too many. Counting down from there keeps the value too wide.
    std::int32_t value = static_cast<std::int32_t>(-power_of_ten(width - 1));
    while (column_value_taken(sheet, value)) --value;
    answer.value = std::to_string(value);
  } else if (line == meta_line::kDataColumns) {
    // The count must be too wide for its field and also no smaller than any column answer, or that
    // column would be refused as too large.
    std::int64_t value = std::max(power_of_ten(width), largest_column(sheet));
    // The help code would bring up the help text instead of being taken. Adding one keeps the
    // count at or above both bounds.
    if (value == kHelpCode) ++value;
    answer.value = std::to_string(value);
  } else if (is_integer_answer(rule.kind)) {
    bool small = rule.site && rule.site->help_above_99;
    // With width 4 this gives 10000, or -1000 where values above 99 would show the help text; both
    // need five characters.
    answer.value = std::to_string(small ? -power_of_ten(width - 1) : power_of_ten(width));
  } else {
    // The decimals and the point use up part of the field. Width 6 with 2 decimals leaves 3
    // integer digits, so the value is 1000, written as 1000.00 in seven characters.
    auto value = static_cast<float>(power_of_ten(width - decimals_of(line) - 1));
    // A range limit can rule out the smallest positive value that overflows the field. The line
    // then keeps its lost value and is reported instead.
    if (rule.site && rule.site->out_of_range(value)) {
      return {{line, 0,
               "the value was lost (" + answer.lost_text + "), yet every " +
                   std::string(line_question(line)) +
                   " mkmta accepts fits this field: the file was not written by mkmta"}};
    }
    answer.value = number_text(value);
  }
  return {};
}

std::string range_refusal(const SiteQuestion& site, float value) {
  return number_text(value) + " is out of range: mkmta takes -" + number_text(site.range_limit) +
         " to " + number_text(site.range_limit) + " here (\"" + std::string(site.range_message) +
         "\")";
}

// The registry must still be in the state judge_column saw, with next_slot at the judged question,
// because the search for the earlier user of the column stops there.
std::string column_refusal(ColumnVerdict verdict, std::int32_t value, std::int32_t data_columns,
                           const ColumnRegistry& registry) {
  switch (verdict) {
    case ColumnVerdict::kHelp:
      return kHelpRefusal;
    case ColumnVerdict::kTooLarge:
      return "column " + std::to_string(value) + " is above the number of data columns, " +
             std::to_string(data_columns) + " (line " + std::to_string(meta_line::kDataColumns) +
             "): mkmta would say \"Column number too large. try again...\"";
    case ColumnVerdict::kAlreadyUsed:
      for (int slot = 1; slot < registry.next_slot; ++slot) {
        if (registry.slots[slot] != value) continue;
        // Slots count from 1 and kColumnQuestions from 0, hence the subtraction.
        int line = kColumnQuestions[static_cast<std::size_t>(slot - 1)].line;
        return "column " + std::to_string(value) + " is already used by line " +
               std::to_string(line) + " (" + std::string(line_question(line)) +
               "): mkmta would say \"Column number already used. try again...\"";
      }
      // Reached when no earlier slot holds the value, which leaves the refusal of 0 after the
      // first column question.
      return "column 0 is taken at the first column question only: mkmta would say \"Column "
             "number already used. try again...\"";
    case ColumnVerdict::kAccepted:
      break;
  }
  return {};
}

// The rule is tried in order: a units question, then the humidity scale, then fixed units. An
// empty result means the units can be given.
std::string units_refusal(const LineRule& rule, const std::string& units) {
  bool ok = rule.units ? units_letter(*rule.units, units) != '\0'
            : rule.humidity_scale ? humidity_scale(units) != 0
                                  : units == rule.fixed_units;
  return ok ? std::string() : "no answer to this line's questions gives the units " + units;
}

}  // namespace

// Only the member matching the line's kind is filled; the other stays zero, so callers must choose
// by kind.
TypedAnswer typed_answer(int line, std::string_view token) {
  if (is_integer_answer(line_rule(line).kind)) {
    IntegerParse parsed = parse_integer_token(token);
    return {parsed.error == NumberError::kNone, parsed.value, 0.0f};
  }
  RealParse parsed = parse_real_token(token);
  return {parsed.error == NumberError::kNone, 0, parsed.value};
}

Problems fill_lost_values(AnswerSheet& sheet) {
  Problems problems;
  // The data column count last: it has to admit every column answer.
  for (int line = 1; line <= kCatalogueLines; ++line) {
    if (line == meta_line::kDataColumns || sheet.lines[line].lost_text.empty()) continue;
    Problems found = fill_line(sheet, line);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  if (!sheet.lines[meta_line::kDataColumns].lost_text.empty()) {
    // The result can be dropped because the branch for the data column count reports no problem.
    fill_line(sheet, meta_line::kDataColumns);
  }
  return problems;
}

Problems check_answers(const AnswerSheet& sheet) {
  Problems problems;
  // Read before the loop because every column answer is judged against it.
  TypedAnswer data_columns =
      typed_answer(meta_line::kDataColumns, sheet.lines[meta_line::kDataColumns].value);
  ColumnRegistry registry;
  for (int line = 1; line <= kCatalogueLines; ++line) {
    const LineRule& rule = line_rule(line);
    if (rule.kind == AnswerKind::kSeparator) continue;
    const LineAnswer& answer = sheet.lines[line];
    TypedAnswer typed = typed_answer(line, answer.value);
    std::string refusal;
    if (!typed.readable) {
      refusal = "\"" + answer.value + "\" cannot be read as " +
                (is_integer_answer(rule.kind) ? "a whole number" : "a number");
    } else {
      switch (rule.kind) {
        case AnswerKind::kSiteInteger:
          if (rule.site->asks_help(typed.integer)) {
            refusal = typed.integer == kHelpCode
                          ? kHelpRefusal
                          : std::to_string(typed.integer) +
                                " is above 99: mkmta would show the help text instead of taking it";
          }
          break;
        case AnswerKind::kSiteReal:
          if (rule.site->asks_help(typed.real)) {
            refusal = kHelpRefusal;
          } else if (rule.site->out_of_range(typed.real)) {
            refusal = range_refusal(*rule.site, typed.real);
          }
          break;
        case AnswerKind::kColumn: {
          // The registry is wound to this question and its own slot cleared, so the column is
          // compared with earlier answers and not with itself.
          registry.next_slot = rule.slot;
          registry.slots[rule.slot] = 0;
          ColumnChecks checks = rule.slot == 1 ? ColumnChecks::kFirstColumn : ColumnChecks::kFull;
          ColumnVerdict verdict =
              judge_column(typed.integer, data_columns.integer, registry, checks);
          refusal = column_refusal(verdict, typed.integer, data_columns.integer, registry);
          // Recorded even after a refusal, so a later line that repeats the column is still
          // reported.
          registry.slots[rule.slot] = typed.integer;
          break;
        }
        case AnswerKind::kAveragingCode:
          if (typed.integer == kHelpCode) refusal = kHelpRefusal;
          break;
        case AnswerKind::kPeriod:
          if (typed.real == kHelpCodeReal) refusal = kHelpRefusal;
          break;
        case AnswerKind::kSeparator:
          break;
      }
    }
    // Units are judged only once the value has passed, which limits a line to one problem.
    if (refusal.empty()) refusal = units_refusal(rule, answer.units);
    if (!refusal.empty()) problems.push_back({line, 0, refusal});
  }
  return problems;
}

}  // namespace mkmta
