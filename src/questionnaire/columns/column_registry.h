#pragma once

#include <array>
#include <cstdint>

namespace mkmta {

// The columns accepted so far for the current meta file. Slot k (1 to 99)
// holds the answer of the k-th column question; `next_slot` is the slot the
// current column question fills.
struct ColumnRegistry {
  static constexpr int kSlots = 99;

  std::array<std::int32_t, kSlots + 1> slots{};  // index 0 unused
  std::int32_t next_slot = 0;

  void clear() {
    slots.fill(0);
    next_slot = 0;
  }
};

}  // namespace mkmta
