#pragma once

#include <cstdint>
#include <span>

namespace mkmta {

class Console;

// Writes the column usage listing: the distinct positive columns found in
// `slots` 1 to `slot_count`, ascending, then every column from 1 to
// `data_columns` that none of them uses. `slots` is indexed from 1.
void list_columns(Console& console, std::span<const std::int32_t> slots,
                  std::int32_t slot_count, std::int32_t data_columns);

}  // namespace mkmta
