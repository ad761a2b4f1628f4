#pragma once

// The names of the met file's columns, from its header lines.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checker/scan/values/header_text.h"

namespace mkmta::check {

// The fields of a header line, split as a data row is (blanks, or one comma
// with blanks around it). A field in double quotes is read without them and
// may hold blanks and commas; "" inside it is one quote.
std::vector<std::string> header_fields(std::string_view line);

// The names of the columns: the last header line with as many fields as the
// meta file's data columns, or as the first data row, most of them not
// numbers; of those, the last that names a parameter is preferred (a line
// of units may follow the names). Empty when no header line names the
// columns.
std::vector<std::string> column_names(const HeaderText& header, std::int64_t data_columns);

}  // namespace mkmta::check
