#pragma once

// A met-file line cut into fields, by the rules mkmta-check reads rows by:
// fields are separated by blanks (space, tab, carriage return), or by one
// comma with blanks around it; two commas in a row hold an empty field. A
// field in double quotes is read without them and may hold blanks and
// commas; "" inside it is one quote.

#include <string>
#include <string_view>
#include <vector>

namespace mkmta::answers {

std::vector<std::string> split_met_fields(std::string_view line);

// The fields of a line of a comma-separated file: commas alone separate
// them, blanks around a field are dropped, and quotes are read as above.
// The names line of a CSV file is read so: "Temp (C)" is one name there.
std::vector<std::string> split_comma_fields(std::string_view line);

// Whether the fields of `row` are separated by commas alone: each blank
// of it stands next to a comma or inside quotes.
bool is_comma_separated(std::string_view row);

// Whether `field` is a met value: a finite number, whole field, with an
// optional leading '+'.
bool is_met_number(std::string_view field);

// The value of a field for which is_met_number holds.
double met_number(std::string_view field);

}  // namespace mkmta::answers
