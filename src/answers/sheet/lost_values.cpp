#include "answers/sheet/lost_values.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "answers/sheet/line_rules.h"
#include "answers/sheet/typed_answer.h"
#include "common/special_codes.h"
#include "metafile/catalogue.h"
#include "metafile/line_questions.h"
#include "questionnaire/site_section.h"

namespace mkmta::answers {
namespace {

std::int64_t power_of_ten(int exponent) {
  std::int64_t value = 1;
  for (int i = 0; i < exponent; ++i) value *= 10;
  return value;
}

int width_of(int line, const LineAnswer& answer) {
  return field_width(catalogue_line(line), answer.units);
}

int decimals_of(int line) {
  return catalogue_line(line).kind == ValueKind::kReal2 ? 2 : 1;
}

// True when a column line already answers `value`.
bool column_value_taken(const AnswerSheet& sheet, std::int32_t value) {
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
    std::int32_t value = static_cast<std::int32_t>(-power_of_ten(width - 1));
    while (column_value_taken(sheet, value)) --value;
    answer.value = std::to_string(value);
  } else if (line == meta_line::kDataColumns) {
    std::int64_t value = std::max(power_of_ten(width), largest_column(sheet));
    if (value == kHelpCode) ++value;
    answer.value = std::to_string(value);
  } else if (is_integer_answer(rule.kind)) {
    bool small = rule.site && rule.site->help_above_99;
    answer.value = std::to_string(small ? -power_of_ten(width - 1) : power_of_ten(width));
  } else {
    auto value = static_cast<float>(power_of_ten(width - decimals_of(line) - 1));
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

}  // namespace

Problems fill_lost_values(AnswerSheet& sheet) {
  Problems problems;
  // The data column count last: it has to admit every column answer.
  for (int line = 1; line <= kCatalogueLines; ++line) {
    if (line == meta_line::kDataColumns || sheet.lines[line].lost_text.empty()) continue;
    Problems found = fill_line(sheet, line);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  if (!sheet.lines[meta_line::kDataColumns].lost_text.empty()) {
    fill_line(sheet, meta_line::kDataColumns);
  }
  return problems;
}

}  // namespace mkmta::answers
