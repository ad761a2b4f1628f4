#include "answers/convert/raw_table.h"

#include <algorithm>
#include <cmath>

#include "answers/draft/met_layout.h"
#include "met/names/names_line.h"
#include "met/row/line_fields.h"
#include "met/time/written_time.h"
#include "metafile/column_names.h"

namespace mkmta::answers {
namespace {

bool is_written_time(std::string_view text) {
  return met::read_written_time(text, met::DayOrder::kMonthFirst) ||
         met::read_written_time(text, met::DayOrder::kDayFirst);
}

// The texts of a line's fields, unquoted.
std::vector<std::string> texts_of(std::string_view line) {
  std::vector<std::string> texts = met::row_fields(line);
  for (std::string& text : texts) text = met::field_text(text);
  return texts;
}

// A line that may be a data row: two fields or more, at least half of them
// numbers, times or missing markers, and one a number or a time.
bool is_row_like(const std::vector<std::string>& texts) {
  if (texts.size() < 2) return false;
  std::size_t values = 0, telling = 0;
  for (const std::string& text : texts) {
    bool number = met::is_met_number(text) || is_written_time(text);
    telling += number ? 1 : 0;
    values += number || is_missing_marker(text) ? 1 : 0;
  }
  return telling > 0 && 2 * values >= texts.size();
}

// The names line: the last header line with the rows' width, preferring
// one that names a parameter (a line of units may follow the names).
void take_names(RawTable& table) {
  const bool commas = met::holds_separating_comma(table.lines[table.first_row]);
  for (bool naming : {true, false}) {
    for (std::size_t i = table.first_row; i-- > 0;) {
      std::vector<std::string> names = met::names_line_fields(table.lines[i], commas);
      if (static_cast<int>(names.size()) != table.width) continue;
      bool names_one = std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return read_column_name(name).names_parameter();
      });
      if (naming && !names_one) continue;
      table.names = std::move(names);
      table.names_line = static_cast<int>(i) + 1;
      return;
    }
  }
}

}  // namespace

bool is_missing_marker(std::string_view text) {
  static constexpr std::string_view kWords[] = {"",    "NA",   "N/A", "NaN", "NAN", "nan",
                                                "null", "NULL", "M",   "-",   "--"};
  // Most fields are numbers that are no marker: told by their first byte
  // and length without a comparison or a reading.
  if (text.size() > 4 && text.front() != '-') return false;
  if (!text.empty() && text.front() >= '0' && text.front() <= '9') return false;
  if (std::find(std::begin(kWords), std::end(kWords), text) != std::end(kWords)) return true;
  if (text.empty() || text.front() != '-') return false;
  static constexpr double kNumbers[] = {-9999, -999, -99999, -7999, -9900, -99.9, -999.9, -9999.9, -99999.9};
  double value = met::met_number(text);
  return std::find(std::begin(kNumbers), std::end(kNumbers), value) != std::end(kNumbers);
}

RawTable read_raw_table(std::string_view bytes) {
  if (std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    auto line = std::count(bytes.begin(), bytes.begin() + static_cast<long>(nul), '\n');
    throw MetRefusal("line " + std::to_string(line + 1) + " holds a NUL byte: a binary file, not a met file");
  }
  RawTable table;
  table.lines = met::text_lines(bytes);
  while (!table.lines.empty() && met::is_blank_text_line(table.lines.back())) table.lines.pop_back();
  if (table.lines.empty()) throw MetRefusal("the file is empty");

  // The rows are the row-like lines of the width most of them have, from
  // the first to the last of them; a line between them that is not one is
  // left out, as are the lines after the last (a footer).
  std::vector<std::vector<std::string>> texts(table.lines.size());
  std::vector<bool> row_like(table.lines.size());
  std::vector<std::size_t> widths;
  for (std::size_t i = 0; i < table.lines.size(); ++i) {
    texts[i] = texts_of(table.lines[i]);
    row_like[i] = is_row_like(texts[i]);
    if (row_like[i]) widths.push_back(texts[i].size());
  }
  if (widths.empty()) throw MetRefusal("no data row: no line holds numbers or dates in two fields or more");
  std::sort(widths.begin(), widths.end());
  std::size_t width = widths.front(), most = 0;
  for (std::size_t i = 0; i < widths.size();) {
    std::size_t j = i;
    while (j < widths.size() && widths[j] == widths[i]) ++j;
    if (j - i > most) most = j - i, width = widths[i];
    i = j;
  }
  auto is_row = [&](std::size_t i) { return row_like[i] && texts[i].size() == width; };
  std::size_t first = 0, last = table.lines.size() - 1;
  while (!is_row(first)) ++first;
  while (!is_row(last)) --last;
  table.first_row = first;
  table.width = static_cast<int>(width);
  for (std::size_t i = first; i < table.lines.size(); ++i) {
    if (i <= last && is_row(i)) {
      table.rows.push_back(i);
      table.fields.push_back(std::move(texts[i]));
    } else if (!texts[i].empty()) {
      table.left_out.push_back(i);
    }
  }
  take_names(table);
  return table;
}

}  // namespace mkmta::answers
