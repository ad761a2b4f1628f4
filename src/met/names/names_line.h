#pragma once

// The names lines of a met file: header lines that the model skips and
// that name the columns for the user.

#include <string>
#include <string_view>
#include <vector>

namespace mkmta::met {

// The names on `line`. In a file whose data rows hold commas
// (`comma_rows`), the line is split at commas alone, each name trimmed of
// its blanks and unquoted, so that "Dry-bulb (C)" is one name; as data rows
// are, nothing after a last comma is a name. Otherwise the line is split
// as a data row and each field unquoted.
std::vector<std::string> names_line_fields(std::string_view line, bool comma_rows);

}  // namespace mkmta::met
