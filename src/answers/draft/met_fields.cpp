#include "answers/draft/met_fields.h"

#include <charconv>
#include <cmath>

namespace mkmta::answers {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Reads a quoted field from `line` at `i` (on the opening quote); leaves `i`
// after the closing quote, or at the end of a quote left open.
std::string read_quoted(std::string_view line, std::size_t& i) {
  std::string field;
  for (++i; i < line.size(); ++i) {
    if (line[i] != '"') {
      field += line[i];
    } else if (i + 1 < line.size() && line[i + 1] == '"') {
      field += '"';
      ++i;
    } else {
      ++i;
      break;
    }
  }
  return field;
}

}  // namespace

std::vector<std::string> split_met_fields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i >= line.size()) break;
    std::string field;
    if (line[i] == '"') {
      field = read_quoted(line, i);
    }
    // Text up to the separator; after a closing quote, text that sticks to
    // it belongs to the same field.
    while (i < line.size() && !is_blank(line[i]) && line[i] != ',') field += line[i++];
    fields.push_back(std::move(field));
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i < line.size() && line[i] == ',') ++i;
  }
  return fields;
}

std::vector<std::string> split_comma_fields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && is_blank(line[i])) ++i;
    std::string field;
    if (i < line.size() && line[i] == '"') field = read_quoted(line, i);
    while (i < line.size() && line[i] != ',') field += line[i++];
    while (!field.empty() && is_blank(field.back())) field.pop_back();
    fields.push_back(std::move(field));
    if (i >= line.size()) break;
    ++i;  // the comma
  }
  return fields;
}

bool is_comma_separated(std::string_view row) {
  return row.find(',') != std::string_view::npos &&
         split_comma_fields(row).size() == split_met_fields(row).size();
}

bool is_met_number(std::string_view field) {
  if (!field.empty() && field.front() == '+') {
    field.remove_prefix(1);
    if (field.empty() || field.front() == '-' || field.front() == '+') return false;
  }
  double value = 0;
  auto [stop, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return !field.empty() && error == std::errc() && stop == field.data() + field.size() &&
         std::isfinite(value);
}

double met_number(std::string_view field) {
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  double value = 0;
  std::from_chars(field.data(), field.data() + field.size(), value);
  return value;
}

}  // namespace mkmta::answers
