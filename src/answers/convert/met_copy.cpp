#include "answers/convert/met_copy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "answers/draft/column_guesses.h"
#include "answers/draft/met_layout.h"
#include "common/escaped.h"
#include "met/row/line_fields.h"
#include "metafile/catalogue.h"
#include "metafile/column_names.h"
#include "metafile/units_keywords.h"

namespace mkmta::answers {
namespace {

namespace ml = meta_line;

bool is_time_line(int line) {
  return line == ml::kYearColumn || line == ml::kDayColumn || line == ml::kHourColumn ||
         line == ml::kMinuteColumn;
}

// A name as the names line writes it: in quotes when it holds a comma or a
// quote, each quote doubled.
std::string names_field(const std::string& name) {
  if (name.find_first_of(",\"'") == std::string::npos && !name.empty()) return name;
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// What a column's fields are: numbers, missing markers, or text.
struct ColumnValues {
  bool numbers_only = true;  // each field a number, a trace or a missing marker
  int numbers = 0;
  int markers = 0;
  int traces = 0;
};

// A trace of precipitation or snow, as the NWS writes it: written as 0.
bool is_trace(std::string_view text) { return text == "T"; }

// A missing marker, or the column's own missing value in its format.
bool is_missing(std::string_view text, const std::optional<double>& own) {
  return is_missing_marker(text) || (own && met::met_number(text) == *own);
}

std::optional<double> own_missing(std::span<const std::optional<double>> missing, int column) {
  return static_cast<std::size_t>(column) < missing.size() ? missing[static_cast<std::size_t>(column)] : std::nullopt;
}

// Two numbers with no blank between them ("12.5-3.2", "-9999.9-9999.9"),
// as a file of fixed-width fields writes two wide values.
bool is_run_together(std::string_view text) {
  for (std::size_t at = 1; at + 1 < text.size(); ++at) {
    if (text[at] != '-' || text[at - 1] < '0' || text[at - 1] > '9') continue;
    if (met::is_met_number(text.substr(0, at)) && met::is_met_number(text.substr(at))) return true;
  }
  return false;
}

ColumnValues values_of(const RawTable& table, int column, const std::optional<double>& missing) {
  ColumnValues values;
  for (std::size_t row = 0; row < table.fields.size(); ++row) {
    const std::string& text = table.fields[row][static_cast<std::size_t>(column)];
    if (is_run_together(text)) {
      throw MetRefusal("line " + std::to_string(table.rows[row] + 1) + ", column " + std::to_string(column + 1) +
                       ": " + quoted_for_diagnostic(text) + " is two numbers run together: is the file fixed "
                       "width? Its fields must be separated by blanks or commas");
    }
    if (is_missing(text, missing)) {
      ++values.markers;
    } else if (met::is_met_number(text)) {
      ++values.numbers;
    } else if (is_trace(text)) {
      ++values.traces;
    } else {
      values.numbers_only = false;
    }
  }
  return values;
}

std::string name_of(const RawTable& table, int column) {
  return table.names.empty() ? std::string() : table.names[static_cast<std::size_t>(column)];
}

std::string lines_text(const RawTable& table) {
  std::string text;
  std::size_t shown = 0;
  for (std::size_t i : table.left_out) {
    if (shown++ == 4) {
      text += " and " + std::to_string(table.left_out.size() - 4) + " more";
      break;
    }
    text += (text.empty() ? "" : ", ") + std::to_string(i + 1);
  }
  return text;
}

// The unit whose keyword is `keyword`, as a person writes it ("km");
// millibars by their keyword's name rather than as hPa.
std::string_view unit_text(std::string_view keyword) {
  if (keyword == units::kMillibar) return "mbar";
  for (int u = 0; u <= static_cast<int>(NamedUnit::kDegreeArc); ++u) {
    const UnitInfo& info = unit_info(static_cast<NamedUnit>(u));
    if (info.keyword == keyword) return info.text;
  }
  return {};
}

// `name` with the units in its last brackets replaced: "Hvis (m)" becomes
// "Hvis (km)"; empty when it has no brackets.
std::string renamed(const std::string& name, std::string_view units) {
  const std::size_t open = name.find_last_of("([");
  if (open == std::string::npos) return {};
  const std::size_t close = name.find(name[open] == '(' ? ')' : ']', open);
  if (close == std::string::npos) return {};
  return name.substr(0, open + 1) + std::string(units) + name.substr(close);
}

// The power of ten that `factor` is (-3 to 3), if it is one.
std::optional<int> power_of_ten(double factor) {
  for (int power = -3; power <= 3; ++power) {
    if (factor == std::pow(10.0, power)) return power;
  }
  return std::nullopt;
}

// A plain decimal number's text with its point moved `power` places: the
// same digits, so that 99870 Pa is 998.70 mbar.
std::optional<std::string> shifted_point(std::string_view text, int power) {
  std::string sign;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    if (text.front() == '-') sign = "-";
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  std::string digits(text.substr(0, point));
  std::size_t integer = digits.size();
  if (point != std::string_view::npos) digits += text.substr(point + 1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  long place = static_cast<long>(integer) + power;
  while (place <= 0) digits.insert(0, 1, '0'), ++place;
  while (static_cast<std::size_t>(place) > digits.size()) digits.push_back('0');
  std::string whole = digits.substr(0, static_cast<std::size_t>(place));
  std::string fraction = digits.substr(static_cast<std::size_t>(place));
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  return sign + whole + (fraction.empty() ? "" : "." + fraction);
}

// `text` times `factor`, with one significant digit more than it has.
std::string scaled(std::string_view text, double factor) {
  if (std::optional<int> power = power_of_ten(factor)) {
    if (std::optional<std::string> exact = shifted_point(text, *power)) return *exact;
  }
  const double value = met::met_number(text) * factor;
  if (value == 0) return "0";
  int significant = 1;
  for (char c : text.substr(0, text.find_first_of("eE"))) significant += c >= '0' && c <= '9' ? 1 : 0;
  const std::size_t leading = text.find_first_of("123456789");
  if (leading != std::string_view::npos) {
    for (std::size_t i = 0; i < leading; ++i) significant -= text[i] == '0' ? 1 : 0;
  }
  const int magnitude = value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
  const int decimals = std::clamp(significant - 1 - magnitude, 0, 12);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

}  // namespace

MetCopy write_met_copy(const RawTable& table, const RawTime& time, bool keep_columns,
                       std::span<const std::optional<double>> missing) {
  MetCopy copy;
  // A line among the rows with fields run together has fewer fields than
  // they: refused rather than left out.
  for (std::size_t line : table.left_out) {
    if (table.rows.empty() || line > table.rows.back()) break;
    for (const std::string& field : met::row_fields(table.lines[line])) {
      if (!is_run_together(field)) continue;
      throw MetRefusal("line " + std::to_string(line + 1) + ": " + quoted_for_diagnostic(field) +
                       " is two numbers run together: is the file fixed width? Its fields must be separated by "
                       "blanks or commas");
    }
  }
  std::vector<std::string> dropped;
  for (int column = 0; column < table.width; ++column) {
    if (std::find(time.columns.begin(), time.columns.end(), column) != time.columns.end()) continue;
    ColumnValues values = values_of(table, column, own_missing(missing, column));
    const std::string name = name_of(table, column);
    const int line = read_column_name(name).line;
    if (!values.numbers_only || values.numbers == 0) {
      if (!values.numbers_only) dropped.push_back(std::to_string(column + 1));
      continue;
    }
    if (is_time_line(line)) continue;  // the stamps are written from `time`
    if (line == 0 && !keep_columns) continue;
    copy.written.push_back(column);
    if (values.traces > 0) {
      copy.notes.push_back("column " + std::to_string(column + 1) + " " + quoted_for_diagnostic(name) + ": " +
                           std::to_string(values.traces) + (values.traces == 1 ? " trace" : " traces") +
                           " ('T') written as 0");
    }
  }
  if (copy.written.empty()) {
    throw MetRefusal("no column of values to write: no column of numbers has a name that names a parameter "
                     "(--keep-columns writes them all)");
  }
  // Units the column's line does not take, and that its name states in
  // brackets, are converted; the name then states the units written.
  std::vector<std::optional<NeededConversion>> conversions;
  std::string& out = copy.bytes;
  out = "year,day,hour,minute";
  for (int column : copy.written) {
    std::string name = name_of(table, column);
    std::optional<NeededConversion> needed = needed_conversion(name);
    std::string converted = needed ? renamed(name, unit_text(needed->keyword)) : std::string();
    if (needed && !converted.empty()) {
      copy.notes.push_back("column " + std::to_string(column + 1) + " " + quoted_for_diagnostic(name) + " from " +
                           std::string(unit_info(needed->from).text) + " to " +
                           std::string(unit_text(needed->keyword)) + ": " + std::string(needed->how));
      name = converted;
    } else {
      needed.reset();
    }
    conversions.push_back(needed);
    out += "," + names_field(name.empty() ? "column " + std::to_string(column + 1) : name);
  }
  out += '\n';
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    const RowStamp& stamp = time.stamps[row];
    out += std::to_string(stamp.year) + ',' + std::to_string(stamp.day) + ',' + std::to_string(stamp.hour) + ',' +
           std::to_string(stamp.minute);
    for (std::size_t i = 0; i < copy.written.size(); ++i) {
      const std::string& text = table.fields[row][static_cast<std::size_t>(copy.written[i])];
      out += ',';
      if (is_missing(text, own_missing(missing, copy.written[i]))) {
        out += kCopyFlag;
      } else if (is_trace(text)) {
        out += '0';
      } else {
        out += conversions[i] ? scaled(text, conversions[i]->factor) : text;
      }
    }
    out += '\n';
  }
  copy.notes.insert(copy.notes.begin(), "time from " + time.how);
  if (!dropped.empty()) {
    copy.notes.push_back("columns of text not written: " + dropped.front() +
                         (dropped.size() > 1 ? " and " + std::to_string(dropped.size() - 1) + " more" : ""));
  }
  if (!table.left_out.empty()) {
    copy.notes.push_back("lines that are not data rows left out: " + lines_text(table));
  }
  return copy;
}

}  // namespace mkmta::answers
