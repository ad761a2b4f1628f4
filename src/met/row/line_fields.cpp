/*
 * Applies the shared field and number rules to lines held as strings. The scanning helpers run
 * unchecked until a '\n', so whatever splits or scans a row first copies it through text_line and
 * walks that copy. Number reading is bounded by the view's end and needs no copy.
 */
#include "met/row/line_fields.h"

#include "met/row/field_rules.h"
#include "met/row/numbers.h"

namespace mkmta::met {

std::vector<std::string_view> text_lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    // No line end was left; bytes ending in '\n' leave the loop above, adding no empty line.
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

std::string text_line(std::string_view line) {
  std::string text;
  text.reserve(line.size() + 1);
  text.append(line.substr(0, line.find('\n'))).push_back('\n');
  return text;
}

std::vector<std::string> row_fields(std::string_view line) {
  const std::string text = text_line(line);
  std::vector<std::string> fields;
  // Each field uses up at least one byte, an empty one its comma, so this limit never cuts a row
  // short.
  split_fields(text.data(), static_cast<int>(text.size()),
               [&](int, const char* first, const char* last) { fields.emplace_back(first, last); });
  return fields;
}

// "a""b"c gives a"bc; a mark never closed keeps everything after it.
std::string field_text(std::string_view field) {
  if (field.empty() || !is_quote(field.front())) return std::string(field);
  const char mark = field.front();
  std::string text;
  std::size_t i = 1;
  for (; i < field.size(); ++i) {
    if (field[i] != mark) {
      text += field[i];
    } else if (i + 1 < field.size() && field[i + 1] == mark) {
      text += mark;
      ++i;
    } else {
      break;
    }
  }
  // Bytes stuck after the closing mark belong to the field.
  if (i < field.size()) text.append(field.substr(i + 1));
  return text;
}

bool is_met_number(std::string_view field) {
  double value;
  return parse_number(field.data(), field.data() + field.size(), value);
}

double met_number(std::string_view field) {
  double value;
  return parse_number(field.data(), field.data() + field.size(), value) ? value : kNotNumber;
}

// The temporary string lives until the full expression ends, so the pointer stays valid.
bool is_blank_text_line(std::string_view line) { return is_blank_line(text_line(line).data()); }

bool holds_separating_comma(std::string_view row) {
  const std::string text = text_line(row);
  const char* p = text.data();
  while (true) {
    p = skip_blanks(p);
    // Met only when a comma opens the row.
    if (*p == ',') return true;
    if (*p == '\n') return false;
    p = skip_blanks(skip_field(p));
    if (*p == ',') return true;
  }
}

}  // namespace mkmta::met
