/*
 * Copies header lines out of a block, looks ahead at the line after the last one, and joins the
 * results of blocks appended in file order.
 */
#include "checker/scan/values/header_text.h"

#include <cstring>
#include <limits>

#include "checker/scan/values/field_rules.h"

namespace mkmta::check {

void HeaderText::take(const char* line, const char* block_end, bool last, bool subheaders_follow) {
  const void* found = std::memchr(line, '\n', static_cast<std::size_t>(block_end - line));
  const char* end = found ? static_cast<const char*>(found) : block_end;
  std::size_t length = static_cast<std::size_t>(end - line);
  // A line over the limit still adds an entry, so the lines after it keep their positions.
  lines.emplace_back(length <= kLongest ? std::string(line, length) : std::string());
  // The line after: its line end, or the one after the block, stops the
  // split (scan_engine.h).
  if (last && !subheaders_follow && found && end + 1 < block_end) {
    next_line_fields = split_fields(end + 1, std::numeric_limits<int>::max(),
                                    [&](int field, const char* first, const char* after) {
                                      // A first field over 64 bytes is counted, but its text is
                                      // not stored.
                                      if (field == 0 && after - first <= 64) {
                                        next_line_first_field.assign(first, after);
                                      }
                                    });
  }
}

void HeaderText::append(const HeaderText& later) {
  lines.insert(lines.end(), later.lines.begin(), later.lines.end());
  // 0 means the later block counted no fields, so what is known here stays.
  if (later.next_line_fields != 0) {
    next_line_fields = later.next_line_fields;
    next_line_first_field = later.next_line_first_field;
  }
}

}  // namespace mkmta::check
