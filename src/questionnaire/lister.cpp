#include "questionnaire/lister.h"

#include <algorithm>
#include <vector>

#include "dialogue/console.h"
#include "metafile/records/value_editing.h"

namespace mkmta {
namespace {

// The distinct positive values of slots 1..n, ascending. Sorted rather than
// found by repeated selection of the next larger value (one pass over the
// slots per used column): the same list, at a fraction of the cost that
// the listing adds to every met file.
std::vector<std::int32_t> used_columns(std::span<const std::int32_t> slots, std::int32_t n) {
  if (n < 1) return {};
  std::vector<std::int32_t> used(slots.begin() + 1, slots.begin() + 1 + n);
  std::sort(used.begin(), used.end());
  used.erase(used.begin(), std::upper_bound(used.begin(), used.end(), 0));
  used.erase(std::unique(used.begin(), used.end()), used.end());
  return used;
}

// One listed column: the number right-justified in twelve characters. Every
// 32-bit value, sign included, fits.
void column_line(Console& console, std::int32_t column) {
  console.line(edit_integer_field(column, 12).view());
}

}  // namespace

void list_columns(Console& console, std::span<const std::int32_t> slots, std::int32_t slot_count,
                  std::int32_t data_columns) {
  std::vector<std::int32_t> used = used_columns(slots, slot_count);
  console.message("For verification purposes:");
  console.message("You have entered data from the following columns:");
  for (std::int32_t column : used) column_line(console, column);
  console.message("you did not use these columns:");
  // Merge walk: `next` is the first used column not yet passed.
  std::size_t next = 0;
  for (std::int32_t column = 1; column <= data_columns && column > 0; ++column) {
    if (next < used.size() && used[next] == column) {
      ++next;
    } else {
      column_line(console, column);
    }
    if (column == INT32_MAX) break;
  }
}

}  // namespace mkmta
