#include "answers/draft/column_guesses.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "met/row/line_fields.h"
#include "answers/draft/time_guesses.h"
#include "answers/sheet/line_rules.h"
#include "common/escaped.h"
#include "common/special_codes.h"
#include "questionnaire/columns/follow_ups.h"
#include "questionnaire/units/units.h"
#include "metafile/limits/qc_limits.h"
#include "metafile/limits/unit_conversion.h"
#include "metafile/units_keywords.h"

namespace mkmta::answers {
namespace {

namespace ml = meta_line;

// Factors for the units a meta file cannot declare, into the one the line
// takes: `factor` times a value is the value in `keyword`.
struct Factor {
  NamedUnit unit;
  std::string_view keyword;
  std::string_view how;
  double factor;
};

constexpr Factor kFactors[] = {
    {NamedUnit::kMilesPerHour, units::kMetersPerSecond, "multiply by 0.44704", 0.44704},
    {NamedUnit::kKnots, units::kMetersPerSecond, "multiply by 0.514444", 0.514444},
    {NamedUnit::kKilometersPerHour, units::kMetersPerSecond, "divide by 3.6", 1 / 3.6},
    {NamedUnit::kPascal, units::kMillibar, "divide by 100", 0.01},
    {NamedUnit::kKilopascal, units::kMillibar, "multiply by 10", 10},
    {NamedUnit::kInchesOfMercury, units::kMillibar, "multiply by 33.8639", 33.8639},
    {NamedUnit::kMeter, units::kKilometer, "divide by 1000", 0.001},
    {NamedUnit::kMeter, units::kMillimeter, "multiply by 1000", 1000},
    {NamedUnit::kCentimeter, units::kMillimeter, "multiply by 10", 10},
};

// The lines whose units a column's values can tell where its name does
// not, by the quantity's hard limits (metafile/limits/qc_limits.h): only
// units whose spans of possible values do not overlap are told apart.
struct ValuesTell {
  int line;
  Quantity quantity;
};

constexpr ValuesTell kValuesTell[] = {
    {ml::kPressureColumn, Quantity::kPressure},
    {ml::kAirTemperatureColumn, Quantity::kAirTemperature},
    {ml::kMeanAirTemperatureColumn, Quantity::kAirTemperature},
    {ml::kMinimumAirTemperatureColumn, Quantity::kAirTemperature},
    {ml::kMaximumAirTemperatureColumn, Quantity::kAirTemperature},
    {ml::kDewpointColumn, Quantity::kDewpoint},
    {ml::kSoilTemperatureColumn, Quantity::kSoilTemperature},
    {ml::kRelativeHumidityColumn, Quantity::kRelativeHumidity},
};

// A unit a column's values may be in: a units keyword the line takes, or
// one of kFactors into the line's fixed units.
struct Candidate {
  std::string_view keyword;     // the keyword the line is answered with
  const Factor* factor = nullptr;  // none: the values are in `keyword`
};

struct Spread {
  double low;
  double high;
};

// The smallest and largest value of each met column, by index from 0, the
// usual missing flags left out; none for a column with no value left. One
// pass over the rows serves every column.
using Spreads = std::vector<std::optional<Spread>>;

Spreads spreads_of(const MetLayout& layout) {
  Spreads spreads(static_cast<std::size_t>(layout.data_fields));
  for (int row = 0; row < layout.observations; ++row) {
    std::vector<std::string> fields = met::row_fields(layout.data_row(row));
    for (std::size_t i = 0; i < fields.size() && i < spreads.size(); ++i) {
      double value = met::met_number(fields[i]);
      if (std::isnan(value) || is_usual_flag(value)) continue;  // not a number: in quotes
      std::optional<Spread>& spread = spreads[i];
      if (!spread) spread = Spread{value, value};
      spread->low = std::min(spread->low, value);
      spread->high = std::max(spread->high, value);
    }
  }
  return spreads;
}

bool fits(const Candidate& candidate, const Spread& spread, const Span& hard) {
  std::optional<Conversion> si = conversion_for(candidate.keyword);
  if (!si) return false;
  double factor = candidate.factor ? candidate.factor->factor : 1.0;
  return hard.contains(si->to_si(spread.low * factor)) && hard.contains(si->to_si(spread.high * factor));
}

// A value as the notes show it: no trailing zeros.
std::string number_text(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text;
}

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

// Whether the line can be answered with the units keyword `keyword`.
bool takes_keyword(const LineRule& rule, std::string_view keyword) {
  if (rule.units) return units_letter(*rule.units, keyword) != '\0';
  return !rule.humidity_scale && keyword == rule.fixed_units;
}

// A name as a note shows it: escaped, so that no byte of the met file
// reaches the user's terminal as it is.
std::string quoted_name(int column, const std::string& name) {
  return "column " + std::to_string(column) + " " + quoted_for_diagnostic(name);
}

// The units the values of `column` tell for line `line`, into `answer`,
// when its name tells none: the one candidate whose hard span holds them
// all; where several do and the line's first units is not among them, the
// first that does, to be checked; a relative humidity within 0 to 1 is a
// fraction. Says in the remark what it was told from.
void units_from_values(const Spreads& spreads, int line, int column, LineAnswer& answer) {
  const ValuesTell* tell = std::find_if(std::begin(kValuesTell), std::end(kValuesTell),
                                        [line](const ValuesTell& t) { return t.line == line; });
  if (tell == std::end(kValuesTell)) return;
  const QuantityLimits& limits = limits_of(tell->quantity);
  const std::optional<Spread>& spread = spreads[static_cast<std::size_t>(column - 1)];
  if (!limits.hard || !spread) return;
  const LineRule& rule = line_rule(line);
  std::vector<Candidate> candidates;
  if (rule.units) {
    for (const UnitsChoice& choice : rule.units->choices) candidates.push_back({choice.keyword});
  } else if (rule.humidity_scale) {
    candidates = {{humidity_units(1)}, {humidity_units(2)}};
  } else {
    candidates.push_back({rule.fixed_units});
    for (const Factor& factor : kFactors) {
      if (factor.keyword == rule.fixed_units) candidates.push_back({rule.fixed_units, &factor});
    }
  }
  std::vector<Candidate> fitting;
  for (const Candidate& candidate : candidates) {
    if (fits(candidate, *spread, *limits.hard)) fitting.push_back(candidate);
  }
  std::string values = "values " + number_text(spread->low) + " to " + number_text(spread->high);
  bool fraction = rule.humidity_scale && fitting.size() == 2 && spread->high <= 1.0;
  if (fraction) {
    fitting.pop_back();
    values += " within 0 to 1, a fraction";
  }
  if (fitting.empty() || fitting.size() == candidates.size()) return;  // nothing told
  const Candidate& chosen = fitting.front();
  bool sure = fitting.size() == 1;
  if (!sure && chosen.keyword == answer.units) return;  // the assumption stands, as noted
  if (chosen.factor) {
    answer.remark += "; " + values + " fit " + std::string(unit_info(chosen.factor->unit).text) +
                     " only, which a meta file cannot declare: " + std::string(chosen.factor->how) +
                     " to have " + std::string(chosen.keyword);
    return;
  }
  answer.units = std::string(chosen.keyword);
  if (sure) {
    answer.remark += "; " + values + ": " + answer.units + (fraction ? "" : " by their range");
  } else {
    answer.remark += "; " + values + " cannot be " + std::string(candidates.front().keyword) + ": " +
                     answer.units + " assumed, check it";
  }
}

void guess_line(const MetLayout& layout, const Spreads& spreads, int line, LineAnswer& answer) {
  const LineRule& rule = line_rule(line);
  answer.value = std::to_string(kNoDataCode);
  answer.units = std::string(default_units(rule));
  for (std::size_t i = 0; i < layout.names.size(); ++i) {
    ColumnNameReading reading = read_column_name(layout.names[i]);
    if (reading.line != line) continue;
    int column = static_cast<int>(i) + 1;
    if (layout.is_quoted_column(column)) {
      answer.remark = quoted_name(column, layout.names[i]) + " holds numbers in quotes: not assigned";
      return;
    }
    answer.value = std::to_string(column);
    answer.remark = quoted_name(column, layout.names[i]);
    if (reading.unit == NamedUnit::kNone) {
      std::string remark = answer.remark;
      units_from_values(spreads, line, column, answer);
      if (answer.remark == remark && (rule.units || rule.humidity_scale)) {
        answer.remark += "; no units in the name: " + answer.units + " assumed, check it";
      }
      return;
    }
    const UnitInfo& info = unit_info(reading.unit);
    if (line_takes(rule, reading.unit)) {
      if (rule.units || rule.humidity_scale) answer.units = std::string(info.keyword);
      return;
    }
    // Into the first of the line's units a factor reaches, else its first.
    for (const Factor& factor : kFactors) {
      if (factor.unit != reading.unit || !takes_keyword(rule, factor.keyword)) continue;
      if (rule.units) answer.units = std::string(factor.keyword);
      break;
    }
    answer.remark += "; it is in " + std::string(info.text) + ", which " +
                     (info.keyword.empty() ? "a meta file cannot declare"
                                           : "this line does not take") +
                     ": " + conversion(reading.unit, answer.units);
    return;
  }
}

}  // namespace

std::optional<NeededConversion> needed_conversion(std::string_view name) {
  ColumnNameReading reading = read_column_name(name);
  if (reading.line == 0 || reading.unit == NamedUnit::kNone) return std::nullopt;
  const LineRule& rule = line_rule(reading.line);
  if (line_takes(rule, reading.unit)) return std::nullopt;
  // The first of the line's units a factor reaches, as guess_line takes.
  for (const Factor& factor : kFactors) {
    if (factor.unit == reading.unit && takes_keyword(rule, factor.keyword)) {
      return NeededConversion{factor.unit, factor.keyword, factor.how, factor.factor};
    }
  }
  return std::nullopt;
}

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
  const Spreads spreads = spreads_of(layout);
  for (int line = 1; line <= kCatalogueLines; ++line) {
    if (line_rule(line).kind != AnswerKind::kColumn) continue;
    guess_line(layout, spreads, line, sheet.lines[static_cast<std::size_t>(line)]);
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
