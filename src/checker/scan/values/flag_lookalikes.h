#pragma once

// Values that look like a missing-data flag other than the declared one:
// the numbers -9999, 9999 and -99 where they lie outside a column's hard
// span (so a real -99 is never taken for one), and the texts NaN, NA, N/A
// (any case) and an empty field. Counted per parameter, off the hot path:
// only values already out of span or not numbers are looked at.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace mkmta::check {

enum Lookalike : int { kMinus9999, kPlus9999, kMinus99, kNaNText, kNAText, kNSlashAText, kEmptyField, kLookalikeCount };

// How the report names each: "-9999", "'NA'", ...
std::string_view lookalike_name(Lookalike kind);

std::optional<Lookalike> number_lookalike(double value);
std::optional<Lookalike> text_lookalike(std::string_view field);

// Per kind: how many, and the line of the first.
struct FlagLookalikes {
  std::array<std::int64_t, kLookalikeCount> count{};
  std::array<std::int64_t, kLookalikeCount> first_line{};

  void note(Lookalike kind, std::int64_t line) {
    if (count[kind]++ == 0) first_line[kind] = line;
  }
  // Appends `later` (whose lines are `base` lines further on).
  void append(const FlagLookalikes& later, std::int64_t base) {
    for (int kind = 0; kind < kLookalikeCount; ++kind) {
      if (later.count[kind] == 0) continue;
      if (count[kind] == 0) first_line[kind] = later.first_line[kind] + base;
      count[kind] += later.count[kind];
    }
  }
};

}  // namespace mkmta::check
