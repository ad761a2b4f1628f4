/*
 * Finds the line of the met file's header that names its columns. Header lines are split into
 * fields, then sifted by field count and by how many fields are numbers, and among the rest a line
 * that names a known parameter wins over one that does not.
 */
#include "checker/evaluation/columns/header_names.h"

#include "checker/scan/values/field_rules.h"
#include "metafile/column_names.h"

namespace mkmta::check {
namespace {

// The carriage return counts as blank, so lines ending in CRLF do not leave it on the last field.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool ends_field(char c) { return is_blank(c) || c == ','; }

bool is_number(const std::string& field) {
  double value;
  return parse_number(field.data(), field.data() + field.size(), value);
}

bool names_a_parameter(const std::vector<std::string>& fields) {
  for (const std::string& field : fields) {
    if (read_column_name(field).names_parameter()) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> header_fields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  auto skip_blanks = [&] {
    while (at < line.size() && is_blank(line[at])) ++at;
  };
  while (true) {
    skip_blanks();
    // Tested before a field is begun, so a trailing comma adds no empty field: "a," gives one
    // field, while "a,,b" gives three with the middle one empty.
    if (at >= line.size() || line[at] == '\n') break;
    std::string field;
    while (at < line.size() && line[at] != '\n' && !ends_field(line[at])) {
      if (line[at] != '"') {
        field += line[at++];
        continue;
      }
      // A quoted part, to its closing quote or the line's end.
      for (++at; at < line.size() && line[at] != '\n'; ++at) {
        if (line[at] != '"') {
          field += line[at];
        } else if (at + 1 < line.size() && line[at + 1] == '"') {
          field += '"';
          ++at;
        } else {
          ++at;
          // Leaves the quoted part but not the field, so text right after the closing quote still
          // belongs to it: "a"b reads as ab.
          break;
        }
      }
    }
    fields.push_back(std::move(field));
    skip_blanks();
    if (at < line.size() && line[at] == ',') ++at;
  }
  return fields;
}

std::vector<std::string> column_names(const HeaderText& header, std::int64_t data_columns) {
  std::vector<std::string> chosen;
  bool chosen_names = false;
  for (const std::string& line : header.lines) {
    std::vector<std::string> fields = header_fields(line);
    auto count = static_cast<std::int64_t>(fields.size());
    if (count == 0 || (count != data_columns && count != header.next_line_fields)) continue;
    std::int64_t numbers = 0;
    for (const std::string& field : fields) numbers += is_number(field) ? 1 : 0;
    // Half numbers is already too many: of 4 fields, 1 number passes and 2 reject the line.
    if (2 * numbers >= count) continue;
    bool names = names_a_parameter(fields);
    // Later lines replace earlier ones until one names a parameter; after that only another such
    // line can, so a units line below the names does not displace them.
    if (names || !chosen_names) {
      chosen = std::move(fields);
      chosen_names = names;
    }
  }
  return chosen;
}

}  // namespace mkmta::check
