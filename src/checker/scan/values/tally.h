#pragma once

// Values that a test found out of bounds: how many, and the first one.

#include <cstdint>

namespace mkmta::check {

struct Tally {
  std::int64_t count = 0;
  std::int64_t first_line = 0;
  double first_value = 0;

  void note(std::int64_t line, double value) {
    if (count++ == 0) {
      first_line = line;
      first_value = value;
    }
  }
  // Appends `later` (whose lines are `base` lines further on).
  void append(const Tally& later, std::int64_t base) {
    if (later.count == 0) return;
    if (count == 0) {
      first_line = later.first_line + base;
      first_value = later.first_value;
    }
    count += later.count;
  }
};

}  // namespace mkmta::check
