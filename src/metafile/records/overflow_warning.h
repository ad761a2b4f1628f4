#pragma once

#include <string>
#include <string_view>

#include "metafile/catalogue.h"
#include "metafile/records/value_editing.h"

namespace mkmta {

// The warning for a value written as asterisks because it does not fit its
// field: "<file>:<line>: <KEYWORD> <value> does not fit its <w>-character
// field; written as <****>", then a hint: the value in a larger time unit
// that the line also takes, when that fits ("; give it in hours: 24.0"), or
// else the range the field holds ("; the field holds -9.9 to 99.9").
// What no value of the line in these units can say, when the line offers no
// larger unit: "a time step over 99.9 hours cannot be described by a meta
// file"; empty for other lines.
std::string beyond_the_meta_file(int line_number, std::string_view units);

std::string integer_overflow_warning(std::string_view file, int line_number,
                                     const CatalogueLine& line, std::int32_t value,
                                     const Field& written);
std::string real_overflow_warning(std::string_view file, int line_number,
                                  const CatalogueLine& line, float value, std::string_view units,
                                  const Field& written);

}  // namespace mkmta
