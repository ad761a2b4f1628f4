#pragma once

// A station file as it comes (RAW), read as a table: the header lines, the
// data rows, which may hold dates, flags and missing markers as text, and
// the lines after them that are not rows (a footer). What each column
// holds is told by raw_columns.h.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mkmta::answers {

struct RawTable {
  std::vector<std::string_view> lines;  // without their line ends; views into the bytes
  std::size_t first_row = 0;            // the index of the first data row
  std::vector<std::size_t> rows;        // the data rows' indices, in order
  std::vector<std::vector<std::string>> fields;  // of each data row, each field's text unquoted
  int width = 0;                        // the fields of each data row
  std::vector<std::string> names;       // of the columns, from the names line; empty when none
  int names_line = 0;                   // its number, from 1; 0 when none
  std::vector<std::size_t> left_out;    // lines after the first row that are not rows (indices)
};

// Reads `bytes`, which must outlive the table. The data rows are the
// longest run of lines of one field count that hold numbers, dates or
// missing markers, blank lines allowed among them; the lines before are the
// header. Throws MetRefusal for an empty or binary file and one with no
// such run.
RawTable read_raw_table(std::string_view bytes);

// Whether `text` (a field's text) marks a missing value in station files:
// empty, NA, NaN, null, M and the like, or a usual missing number.
bool is_missing_marker(std::string_view text);

}  // namespace mkmta::answers
