#pragma once

// The text of a met file's header lines, kept for reading its column names
// once the scan is done. Only header lines are taken: a data row costs
// nothing.

#include <cstddef>
#include <string>
#include <vector>

namespace mkmta::check {

struct HeaderText {
  // A longer line is kept empty: no header of column names is that long.
  static constexpr std::size_t kLongest = 16 * 1024;

  std::vector<std::string> lines;  // in file order
  int next_line_fields = 0;  // fields of the line after the last one; 0: not known
  bool next_line_commas = false;  // whether a comma separates that line's fields
  std::string next_line_first_field;  // the first of them, as written

  // Takes the header line at `line`, in a block that ends at `block_end`.
  // After the `last` header line, the fields of the next line (the first
  // data row) are counted unless it may be a sub-header line.
  void take(const char* line, const char* block_end, bool last, bool subheaders_follow);
  // Appends what a later block took.
  void append(const HeaderText& later);
};

}  // namespace mkmta::check
