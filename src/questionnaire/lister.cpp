#include "questionnaire/lister.h"

#include <vector>

#include "run/console.h"

namespace mkmta {
namespace {

// The distinct positive values of slots 1..n, ascending, found by repeated
// selection of the next larger value.
std::vector<std::int32_t> used_columns(std::span<const std::int32_t> slots, std::int32_t n) {
  std::vector<std::int32_t> used;
  if (n < 1) return used;
  std::int32_t largest = slots[1];
  for (std::int32_t i = 1; i <= n; ++i) largest = std::max(largest, slots[i]);
  std::int32_t last = 0;
  while (last < largest) {
    std::int32_t candidate = largest;
    for (std::int32_t i = 1; i <= n; ++i) {
      if (slots[i] > last && slots[i] < candidate) candidate = slots[i];
    }
    used.push_back(candidate);
    last = candidate;
  }
  return used;
}

}  // namespace

void LISTER(Console& console, std::span<const std::int32_t> slots, std::int32_t slot_count,
            std::int32_t data_columns) {
  std::vector<std::int32_t> used = used_columns(slots, slot_count);
  console.message("For verification purposes:");
  console.message("You have entered data from the following columns:");
  for (std::int32_t column : used) console.integer_message(column);
  console.message("you did not use these columns:");
  // Merge walk: `next` is the first used column not yet passed.
  std::size_t next = 0;
  for (std::int32_t column = 1; column <= data_columns && column > 0; ++column) {
    if (next < used.size() && used[next] == column) {
      ++next;
    } else {
      console.integer_message(column);
    }
    if (column == INT32_MAX) break;
  }
}

}  // namespace mkmta
