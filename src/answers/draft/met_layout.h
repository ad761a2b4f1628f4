#pragma once

// The shape of a met file: its header lines, the names line among them, and
// the data rows that follow, all of one field count.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mkmta::answers {

// A met file is read whole up to this size; a larger one is refused.
inline constexpr std::size_t kMetFileLimit = std::size_t{64} * 1024 * 1024;

// A file that cannot be drafted from; the message names the line, if one.
class MetRefusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct MetLayout {
  std::vector<std::string_view> lines;  // without their line ends; views into the bytes
  int header_lines = 0;                 // the lines before the first data row
  int observations = 0;                 // the data rows, of all groups
  int data_fields = 0;                  // the fields of each data row
  // Groups of rows (one per collection position), told apart as mkmta-check
  // tells them: a line whose first field is not a number begins the
  // sub-header lines between two groups. Every such block has as many lines.
  int groups = 1;
  int subheader_lines = 0;              // 0 with one group
  int first_subheader = 0;              // the first sub-header line's number, from 1; 0 when none
  std::vector<std::size_t> rows;        // the data rows' indices into `lines`
  // The names line: the last header line with the data rows' field count,
  // preferring one that names a parameter; its fields; empty when none.
  // A names line with one name fewer than the rows have fields names the
  // columns from the second on, as R writes a data frame with its row names
  // in front: names[0] is then empty and `unnamed_first` is set.
  std::vector<std::string> names;
  int names_line = 0;                   // its line number, from 1; 0 when none
  bool unnamed_first = false;
  // The columns (from 1) that hold numbers in quotes in some row: text to
  // the model, so the draft assigns them to nothing.
  std::vector<int> quoted_columns;

  bool is_quoted_column(int column) const;

  // The data row `row`, counted from 0.
  std::string_view data_row(int row) const { return lines[rows[static_cast<std::size_t>(row)]]; }
};

// Reads the shape of `bytes`, which must outlive the layout. A data row
// holds numbers, some perhaps in quotes. Throws MetRefusal for an empty or
// binary file, one with no data row, data rows of different field counts
// or with a field that is not a number, and
// sub-header blocks of different lengths or with no rows after them.
MetLayout read_met_layout(std::string_view bytes);
// The layout's views would outlive a temporary string of bytes; a string
// literal lasts.
MetLayout read_met_layout(std::string&& bytes) = delete;
inline MetLayout read_met_layout(const char* bytes) { return read_met_layout(std::string_view(bytes)); }

}  // namespace mkmta::answers
