#include "answers/draft/met_layout.h"

#include <algorithm>

#include "common/escaped.h"
#include "met/names/names_line.h"
#include "met/row/field_rules.h"
#include "met/row/line_fields.h"
#include "metafile/column_names.h"

namespace mkmta::answers {
namespace {

using met::field_text;
using met::is_met_number;
using met::names_line_fields;
using met::row_fields;

// A number in quotes: text to the model, which reads a quoted field as
// text, whatever it holds. A draft still takes such a row as data, and
// leaves the column unassigned.
bool is_quoted_number(std::string_view field) {
  return !field.empty() && met::is_quote(field.front()) && is_met_number(field_text(field));
}

bool is_data_field(std::string_view field) { return is_met_number(field) || is_quoted_number(field); }

bool all_numbers(const std::vector<std::string>& fields) {
  return !fields.empty() && std::all_of(fields.begin(), fields.end(), [](const std::string& f) {
    return is_data_field(f);
  });
}

std::string line_label(std::size_t index) { return "line " + std::to_string(index + 1); }

// Whether `field` is a date or a time of day written as text: digits
// joined by '-', '/' or ':' ("2012-01-31", "01/31/1988", "13:00",
// "2012-01-31T13:30:00Z"), never a number.
bool is_date_or_time(std::string_view written) {
  const std::string field = field_text(written);
  if (field.size() < 4 || field.front() < '0' || field.front() > '9' || is_met_number(field)) return false;
  bool joined = false;
  for (char c : field) {
    if (c == '-' || c == '/' || c == ':') {
      joined = true;
    } else if ((c < '0' || c > '9') && std::string_view("T .Z+").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return joined;
}

bool rows_follow(const std::vector<std::string_view>& lines, std::size_t i, std::size_t fields) {
  return i + 1 == lines.size() || row_fields(lines[i + 1]).size() == fields;
}

// The columns of a line that hold no numbers, at most kColumnsNamed of them
// by name (from the names on the line above, when it has as many fields)
// and the rest counted: "column 1 'date', column 3 'flag' and 2 more".
constexpr std::size_t kColumnsNamed = 4;

std::string columns_named(const std::vector<std::string_view>& lines, std::size_t i,
                          const std::vector<std::string>& fields, bool (*which)(std::string_view)) {
  std::vector<std::string> names;
  if (i > 0) {
    names = names_line_fields(lines[i - 1], met::holds_separating_comma(lines[i]));
    if (names.size() != fields.size()) names.clear();
  }
  std::string columns;
  std::size_t named = 0, more = 0;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    if (!which(fields[f])) continue;
    if (named == kColumnsNamed) {
      ++more;
      continue;
    }
    ++named;
    columns += (columns.empty() ? "column " : ", column ") + std::to_string(f + 1) + " " +
               quoted_for_diagnostic(names.empty() ? fields[f] : names[f]);
  }
  if (more > 0) columns += " and " + std::to_string(more) + " more";
  return columns;
}

bool is_text(std::string_view field) { return !is_data_field(field) && !is_date_or_time(field); }

// A file whose rows would be data but for fields that are not numbers (a
// line that begins with a number or a date, with as many fields as the
// next): the refusal names those columns, and the dates among them.
[[noreturn]] void refuse_rows_of_text(const std::vector<std::string_view>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<std::string> fields = row_fields(lines[i]);
    if (fields.empty() || is_text(fields.front()) || !rows_follow(lines, i, fields.size())) continue;
    std::string dates = columns_named(lines, i, fields, is_date_or_time);
    std::string text = columns_named(lines, i, fields, is_text);
    const std::string recipe = "(the README's recipe \"Met files whose time is a date\")";
    const std::string copy = "; --write-met MET writes a copy of the file that a meta file can describe";
    if (text.empty()) {
      throw MetRefusal("no data row: " + line_label(i) + " has dates or times as text, in " + dates +
                       ", and a meta file's time columns are numbers: write year, day of the year, hour "
                       "and minute in their place " + recipe + copy);
    }
    throw MetRefusal("no data row: " + line_label(i) + " has fields that are not numbers, in " + text +
                     (dates.empty() ? "" : "; dates or times as text in " + dates) +
                     ": a meta file describes columns of numbers; keep those only" +
                     (dates.empty() ? "" : ", and write year, day of the year, hour and minute in place "
                                           "of the dates " + recipe) + copy);
  }
  throw MetRefusal("no data row: none of lines 1 to " + std::to_string(lines.size()) +
                   " holds numbers only with as many fields as the line after it");
}

// The index of the first data row: a line of numbers with as many fields as
// the line after it, or the last line.
std::size_t first_data_row(const std::vector<std::string_view>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<std::string> fields = row_fields(lines[i]);
    if (all_numbers(fields) && rows_follow(lines, i, fields.size())) return i;
  }
  refuse_rows_of_text(lines);
}

bool names_a_parameter(const std::vector<std::string>& fields) {
  return std::any_of(fields.begin(), fields.end(), [](const std::string& field) {
    return read_column_name(field).names_parameter();
  });
}

// The names line: the last header line with the data rows' field count,
// and of those the last that names a parameter (a line of units may follow
// the names). Header lines are cut by commas alone when the rows hold
// commas (met/names/names_line.h): "Wind Speed (m/s)" is one name of a CSV
// file.
// Failing that, a line of names that name a parameter with one name fewer
// than the rows' fields names the columns after the first.
void take_names(MetLayout& layout) {
  const bool commas = met::holds_separating_comma(layout.data_row(0));
  auto fields_of = [&](std::size_t i) { return names_line_fields(layout.lines[i], commas); };
  const auto width = static_cast<std::size_t>(layout.data_fields);
  for (bool naming : {true, false}) {
    for (auto i = static_cast<std::size_t>(layout.header_lines); i-- > 0;) {
      std::vector<std::string> fields = fields_of(i);
      if (fields.size() != width) continue;
      if (naming && !names_a_parameter(fields)) continue;
      layout.names = std::move(fields);
      layout.names_line = static_cast<int>(i) + 1;
      return;
    }
  }
  for (auto i = static_cast<std::size_t>(layout.header_lines); i-- > 0;) {
    std::vector<std::string> fields = fields_of(i);
    if (width < 2 || fields.size() != width - 1 || !names_a_parameter(fields)) continue;
    fields.insert(fields.begin(), std::string());
    layout.names = std::move(fields);
    layout.names_line = static_cast<int>(i) + 1;
    layout.unnamed_first = true;
    return;
  }
}

// Reads the rows from the first data row `first` on, with the sub-header
// blocks between groups.
void read_rows(MetLayout& layout, std::size_t first) {
  const std::vector<std::string_view>& lines = layout.lines;
  const auto width = static_cast<std::size_t>(layout.data_fields);
  std::size_t block_line = 0;  // where the first sub-header block began
  for (std::size_t i = first; i < lines.size(); ++i) {
    std::vector<std::string> fields = row_fields(lines[i]);
    if (!fields.empty() && !is_data_field(fields.front())) {
      // Sub-header lines: up to the next line of numbers of the rows' width.
      std::size_t end = i;
      while (end < lines.size()) {
        std::vector<std::string> next = row_fields(lines[end]);
        if (next.size() == width && all_numbers(next)) break;
        ++end;
      }
      if (end == lines.size()) {
        throw MetRefusal(line_label(i) + " begins sub-header lines (its first field is not a number) "
                         "that no data row follows");
      }
      auto length = static_cast<int>(end - i);
      if (layout.subheader_lines == 0) {
        layout.subheader_lines = length;
        layout.first_subheader = static_cast<int>(i) + 1;
        block_line = i;
      } else if (length != layout.subheader_lines) {
        throw MetRefusal(line_label(i) + " begins " + std::to_string(length) + " sub-header lines where " +
                         line_label(block_line) + " begins " + std::to_string(layout.subheader_lines));
      }
      ++layout.groups;
      i = end - 1;
      continue;
    }
    if (fields.size() != width) {
      throw MetRefusal(line_label(i) + " has " + std::to_string(fields.size()) +
                       (fields.size() == 1 ? " field" : " fields") + " where the data rows from " +
                       line_label(first) + " have " + std::to_string(width));
    }
    for (std::size_t f = 0; f < fields.size(); ++f) {
      if (is_quoted_number(fields[f])) {
        const int column = static_cast<int>(f) + 1;
        if (!layout.is_quoted_column(column)) layout.quoted_columns.push_back(column);
        continue;
      }
      if (!is_met_number(fields[f])) {
        throw MetRefusal(line_label(i) + ", field " + std::to_string(f + 1) + " " + quoted_for_diagnostic(fields[f]) +
                         " is not a number, and a data row holds numbers only");
      }
    }
    layout.rows.push_back(i);
  }
}

}  // namespace

bool MetLayout::is_quoted_column(int column) const {
  return std::find(quoted_columns.begin(), quoted_columns.end(), column) != quoted_columns.end();
}

MetLayout read_met_layout(std::string_view bytes) {
  if (std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    auto line = static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(nul), '\n'));
    throw MetRefusal(line_label(line) + " holds a NUL byte: a binary file, not a met file");
  }
  MetLayout layout;
  layout.lines = met::text_lines(bytes);
  while (!layout.lines.empty() && met::is_blank_text_line(layout.lines.back())) layout.lines.pop_back();
  if (layout.lines.empty()) throw MetRefusal("the file is empty");

  std::size_t first = first_data_row(layout.lines);
  layout.header_lines = static_cast<int>(first);
  layout.data_fields = static_cast<int>(row_fields(layout.lines[first]).size());
  read_rows(layout, first);
  layout.observations = static_cast<int>(layout.rows.size());
  std::sort(layout.quoted_columns.begin(), layout.quoted_columns.end());
  take_names(layout);
  return layout;
}

}  // namespace mkmta::answers
