#include "answers/draft/column_guesses.h"

#include "answers/sheet/line_rules.h"
#include "common/special_codes.h"
#include "questionnaire/columns/follow_ups.h"
#include "questionnaire/units/units.h"
#include "metafile/units_keywords.h"

namespace mkmta::answers {
namespace {

// Factors for the units a meta file cannot declare, into the one the line takes.
struct Factor {
  NamedUnit unit;
  std::string_view keyword;
  std::string_view how;
};

constexpr Factor kFactors[] = {
    {NamedUnit::kMilesPerHour, units::kMetersPerSecond, "multiply by 0.44704"},
    {NamedUnit::kKnots, units::kMetersPerSecond, "multiply by 0.514444"},
    {NamedUnit::kKilometersPerHour, units::kMetersPerSecond, "divide by 3.6"},
    {NamedUnit::kPascal, units::kMillibar, "divide by 100"},
    {NamedUnit::kKilopascal, units::kMillibar, "multiply by 10"},
    {NamedUnit::kInchesOfMercury, units::kMillibar, "multiply by 33.8639"},
};

// The units keywords the line may carry, the first one its default.
std::string_view default_units(const LineRule& rule) {
  if (rule.units) return rule.units->choices.front().keyword;
  if (rule.humidity_scale) return humidity_units(2);
  return rule.fixed_units;
}

bool line_takes(const LineRule& rule, NamedUnit unit) {
  std::string_view keyword = unit_info(unit).keyword;
  if (keyword.empty()) return false;
  if (rule.units) return units_letter(*rule.units, keyword) != '\0';
  if (rule.humidity_scale) return humidity_scale(keyword) != 0;
  return unit_agrees(unit, rule.fixed_units);
}

std::string quoted_name(int column, const std::string& name) {
  return "column " + std::to_string(column) + " '" + name + "'";
}

void guess_line(const MetLayout& layout, int line, LineAnswer& answer) {
  const LineRule& rule = line_rule(line);
  answer.value = std::to_string(kNoDataCode);
  answer.units = std::string(default_units(rule));
  for (std::size_t i = 0; i < layout.names.size(); ++i) {
    ColumnNameReading reading = read_column_name(layout.names[i]);
    if (reading.line != line) continue;
    int column = static_cast<int>(i) + 1;
    answer.value = std::to_string(column);
    answer.remark = quoted_name(column, layout.names[i]);
    if (reading.unit == NamedUnit::kNone) {
      if (rule.units || rule.humidity_scale) {
        answer.remark += "; no units in the name: " + answer.units + " assumed, check it";
      }
      return;
    }
    const UnitInfo& info = unit_info(reading.unit);
    if (line_takes(rule, reading.unit)) {
      if (rule.units || rule.humidity_scale) answer.units = std::string(info.keyword);
      return;
    }
    answer.remark += "; it is in " + std::string(info.text) + ", which " +
                     (info.keyword.empty() ? "a meta file cannot declare"
                                           : "this line does not take") +
                     ": " + conversion(reading.unit, answer.units);
    return;
  }
}

}  // namespace

std::string conversion(NamedUnit unit, std::string_view keyword) {
  for (const Factor& factor : kFactors) {
    if (factor.unit == unit && factor.keyword == keyword) {
      return std::string(factor.how) + " to have " + std::string(keyword);
    }
  }
  return "convert it to " + std::string(keyword);
}

// A name that names a parameter but not plainly one line ("wind",
// "precipitation") is not guessed; each line it may be says so.
void note_unclear_names(const MetLayout& layout, AnswerSheet& sheet) {
  for (std::size_t i = 0; i < layout.names.size(); ++i) {
    ColumnNameReading reading = read_column_name(layout.names[i]);
    if (reading.line != 0 || !reading.names_parameter()) continue;
    std::string column = std::to_string(i + 1);
    for (int line = 1; line <= kCatalogueLines; ++line) {
      LineAnswer& answer = sheet.lines[static_cast<std::size_t>(line)];
      if (!reading.fits_line(line) || guessed_column(sheet, line) != 0) continue;
      answer.remark += (answer.remark.empty() ? "" : "; ") + quoted_name(static_cast<int>(i) + 1, layout.names[i]) +
                       " names " + std::string(reading.what) + " but not which line: answer " + column +
                       " here if it is this one";
    }
  }
}

void guess_columns(const MetLayout& layout, AnswerSheet& sheet) {
  for (int line = 1; line <= kCatalogueLines; ++line) {
    if (line_rule(line).kind != AnswerKind::kColumn) continue;
    guess_line(layout, line, sheet.lines[static_cast<std::size_t>(line)]);
  }
  note_unclear_names(layout, sheet);
}

int guessed_column(const AnswerSheet& sheet, int line) {
  const std::string& value = sheet.lines[static_cast<std::size_t>(line)].value;
  int column = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return 0;
    column = column * 10 + (c - '0');
  }
  return column;
}

}  // namespace mkmta::answers
