/*
 * Collects header lines as text and, after the last one, looks ahead to the line below it for its
 * field count, first field and use of commas. Each block's lines go through take; append then
 * joins the results, so blocks must be appended in file order.
 */
#include "checker/scan/values/header_text.h"

#include <cstring>
#include <limits>

#include "met/row/field_rules.h"
#include "met/row/line_fields.h"
#include "checker/met_reading.h"

namespace mkmta::check {

void HeaderText::take(const char* line, const char* block_end, bool last, bool subheaders_follow) {
  const void* found = std::memchr(line, '\n', static_cast<std::size_t>(block_end - line));
  const char* end = found ? static_cast<const char*>(found) : block_end;
  std::size_t length = static_cast<std::size_t>(end - line);
  // An overlong line still gets an entry, so positions in lines keep matching the header lines.
  lines.emplace_back(length <= kLongest ? std::string(line, length) : std::string());
  // The line after: its line end, or the one after the block, stops the
  // split (scan_engine.h).
  if (last && !subheaders_follow && found && end + 1 < block_end) {
    // No cap on the count, and empty fields count too: "1,,3" gives 3.
    next_line_fields = split_fields(end + 1, std::numeric_limits<int>::max(),
                                    [&](int field, const char* first, const char* after) {
                                      if (field == 0 && after - first <= 64) {
                                        next_line_first_field.assign(first, after);
                                      }
                                    });
    const void* next_end = std::memchr(end + 1, '\n', static_cast<std::size_t>(block_end - end - 1));
    const char* row_end = next_end ? static_cast<const char*>(next_end) : block_end;
    next_line_commas = holds_separating_comma(std::string_view(end + 1, static_cast<std::size_t>(row_end - end - 1)));
  }
}

void HeaderText::append(const HeaderText& later) {
  lines.insert(lines.end(), later.lines.begin(), later.lines.end());
  // Zero fields means the later block learned nothing of that line, so what an earlier block found
  // stays.
  if (later.next_line_fields != 0) {
    next_line_fields = later.next_line_fields;
    next_line_commas = later.next_line_commas;
    next_line_first_field = later.next_line_first_field;
  }
}

}  // namespace mkmta::check
