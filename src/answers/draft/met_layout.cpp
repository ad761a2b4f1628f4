#include "answers/draft/met_layout.h"

#include <algorithm>

#include "answers/draft/met_fields.h"
#include "metafile/column_names.h"

namespace mkmta::answers {
namespace {

std::vector<std::string_view> split_lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

bool is_blank_line(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

bool all_numbers(const std::vector<std::string>& fields) {
  return !fields.empty() && std::all_of(fields.begin(), fields.end(), [](const std::string& f) {
    return is_met_number(f);
  });
}

std::string line_label(std::size_t index) { return "line " + std::to_string(index + 1); }

// The index of the first data row: a line of numbers with as many fields as
// the line after it, or the last line.
std::size_t first_data_row(const std::vector<std::string_view>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<std::string> fields = split_met_fields(lines[i]);
    if (!all_numbers(fields)) continue;
    if (i + 1 == lines.size() || split_met_fields(lines[i + 1]).size() == fields.size()) return i;
  }
  throw MetRefusal("no data row: no line holds numbers only with as many fields as the line after it");
}

bool names_a_parameter(const std::vector<std::string>& fields) {
  return std::any_of(fields.begin(), fields.end(), [](const std::string& field) {
    return read_column_name(field).names_parameter();
  });
}

// The names line: the last header line with the data rows' field count,
// and of those the last that names a parameter (a line of units may follow
// the names).
void take_names(MetLayout& layout) {
  for (bool naming : {true, false}) {
    for (auto i = static_cast<std::size_t>(layout.header_lines); i-- > 0;) {
      std::vector<std::string> fields = split_met_fields(layout.lines[i]);
      if (fields.size() != static_cast<std::size_t>(layout.data_fields)) continue;
      if (naming && !names_a_parameter(fields)) continue;
      layout.names = std::move(fields);
      layout.names_line = static_cast<int>(i) + 1;
      return;
    }
  }
}

}  // namespace

MetLayout read_met_layout(std::string_view bytes) {
  if (std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    auto line = static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(nul), '\n'));
    throw MetRefusal(line_label(line) + " holds a NUL byte: a binary file, not a met file");
  }
  MetLayout layout;
  layout.lines = split_lines(bytes);
  while (!layout.lines.empty() && is_blank_line(layout.lines.back())) layout.lines.pop_back();
  if (layout.lines.empty()) throw MetRefusal("the file is empty");

  std::size_t first = first_data_row(layout.lines);
  layout.header_lines = static_cast<int>(first);
  layout.data_fields = static_cast<int>(split_met_fields(layout.lines[first]).size());
  for (std::size_t i = first + 1; i < layout.lines.size(); ++i) {
    std::size_t fields = split_met_fields(layout.lines[i]).size();
    if (fields != static_cast<std::size_t>(layout.data_fields)) {
      throw MetRefusal(line_label(i) + " has " + std::to_string(fields) + " fields where the data rows from " +
                       line_label(first) + " have " + std::to_string(layout.data_fields));
    }
  }
  layout.observations = static_cast<int>(layout.lines.size() - first);
  take_names(layout);
  return layout;
}

}  // namespace mkmta::answers
