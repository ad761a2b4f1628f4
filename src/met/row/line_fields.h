#pragma once

// A met-file line held as a string, read by the row rules (field_rules.h,
// numbers.h): for readers of a few lines, where the checker's scan reads
// its blocks in place.

#include <string>
#include <string_view>
#include <vector>

namespace mkmta::met {

// The lines of a met file, without their line ends (LF or CR LF): views
// into `bytes`.
std::vector<std::string_view> text_lines(std::string_view bytes);

// `line` (without its line end) with the line end the readers stop at.
std::string text_line(std::string_view line);

// The fields of a data row, each as written (a quoted field with its
// quotes).
std::vector<std::string> row_fields(std::string_view line);

// A field's text: a quoted field without its marks, each doubled mark one;
// any other field as it is.
std::string field_text(std::string_view field);

// Whether the field, as written, is a met-file number; a quoted one never
// is.
bool is_met_number(std::string_view field);

// Its value when it is a number, NaN otherwise.
double met_number(std::string_view field);

// Whether the line holds blanks only (or nothing).
bool is_blank_text_line(std::string_view line);

// Whether a comma separates fields of the row (not one inside quotes).
bool holds_separating_comma(std::string_view row);

}  // namespace mkmta::met
