/*
 * Picks the header line that names the met file's columns: each line is split into fields,
 * filtered by width and by its share of numbers, and the best one so far is kept.
 */
#include "checker/evaluation/columns/header_names.h"

#include "met/names/names_line.h"
#include "met/row/numbers.h"
#include "checker/met_reading.h"
#include "metafile/column_names.h"

namespace mkmta::check {
namespace {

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

std::vector<std::string> header_fields(const HeaderText& header, std::string_view line) {
  return names_line_fields(line, header.next_line_commas);
}

std::vector<std::string> column_names(const HeaderText& header, std::int64_t data_columns) {
  std::vector<std::string> chosen;
  bool chosen_names = false;
  for (const std::string& line : header.lines) {
    std::vector<std::string> fields = header_fields(header, line);
    auto count = static_cast<std::int64_t>(fields.size());
    if (count == 0 || (count != data_columns && count != header.next_line_fields)) continue;
    std::int64_t numbers = 0;
    for (const std::string& field : fields) numbers += is_number(field) ? 1 : 0;
    // Half or more numbers rules a line out: of 8 fields, 4 numbers reject it and 3 do not.
    if (2 * numbers >= count) continue;
    bool names = names_a_parameter(fields);
    // A later line replaces the choice unless only the earlier one names a parameter, so a units
    // line below the names cannot displace them.
    if (names || !chosen_names) {
      chosen = std::move(fields);
      chosen_names = names;
    }
  }
  return chosen;
}

}  // namespace mkmta::check
