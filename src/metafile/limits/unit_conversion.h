#pragma once

// Conversion of met-file values to SI, driven by the units keyword of their
// meta file line.

#include <optional>
#include <string_view>

namespace mkmta {

// si = value * scale + offset
struct Conversion {
  double scale = 1.0;
  double offset = 0.0;
  std::string_view si_unit;

  double to_si(double value) const { return value * scale + offset; }
  double from_si(double si) const { return (si - offset) / scale; }
};

// The conversion for `units`; a temperature difference drops the offset.
// None for a keyword this program does not know.
std::optional<Conversion> conversion_for(std::string_view units, bool difference = false);

}  // namespace mkmta
