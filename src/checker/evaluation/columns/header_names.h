#pragma once

// The names of the met file's columns, from its header lines.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checker/scan/values/header_text.h"

namespace mkmta::check {

// The names on a header line (met/names/names_line.h): at commas alone
// when the first data row holds commas, otherwise as a data row.
std::vector<std::string> header_fields(const HeaderText& header, std::string_view line);

// The names of the columns: the last header line with as many fields as the
// meta file's data columns, or as the first data row, most of them not
// numbers; of those, the last that names a parameter is preferred (a line
// of units may follow the names). Empty when no header line names the
// columns.
std::vector<std::string> column_names(const HeaderText& header, std::int64_t data_columns);

}  // namespace mkmta::check
