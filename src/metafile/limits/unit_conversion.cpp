/*
 * Turns a units keyword into the linear factors that carry met-file values to SI. A constant table
 * pairs each known keyword with a scale, an offset and the name of the resulting unit; the lookup
 * walks it and returns a copy, which the caller applies with to_si or from_si. Only the Celsius
 * and Fahrenheit rows have a non-zero offset, so only they change when a difference is asked for.
 */
#include "metafile/limits/unit_conversion.h"

#include <array>

#include "metafile/units_keywords.h"

namespace mkmta {
namespace {

struct Row {
  std::string_view units;
  Conversion conversion;
};

// Lengths in metres, the pound in kilograms. The compound rows are computed from these, so 1 inch
// per hour becomes 0.0254 * 1000 = 25.4 mm/h.
constexpr double kFoot = 0.3048;
constexpr double kInch = 0.0254;
constexpr double kMile = 1609.344;
constexpr double kPound = 0.45359237;

// Calendar columns and codes keep their values; their "SI unit" names what
// they count.
const std::array kConversions = {
    Row{units::kKelvin, {1.0, 0.0, "K"}},
    Row{units::kCelsius, {1.0, 273.15, "K"}},
    Row{units::kFahrenheit, {5.0 / 9.0, 273.15 - 32.0 * 5.0 / 9.0, "K"}},
    Row{units::kMillibar, {100.0, 0.0, "Pa"}},
    Row{units::kUnitless, {1.0, 0.0, "1"}},
    Row{units::kPercent, {0.01, 0.0, "1"}},
    Row{units::kMetersPerSecond, {1.0, 0.0, "m/s"}},
    Row{units::kFeetPerSecond, {kFoot, 0.0, "m/s"}},
    Row{units::kDegreeArc, {1.0, 0.0, "deg"}},
    Row{units::kDecreeArc, {1.0, 0.0, "deg"}},
    Row{units::kMillimetersPerHour, {1.0, 0.0, "mm/h"}},
    Row{units::kMetersPerHour, {1000.0, 0.0, "mm/h"}},
    Row{units::kInchesPerHour, {kInch * 1000.0, 0.0, "mm/h"}},
    Row{units::kFeetPerHour, {kFoot * 1000.0, 0.0, "mm/h"}},
    Row{units::kMillimeter, {0.001, 0.0, "m"}},
    Row{units::kCentimeter, {0.01, 0.0, "m"}},
    Row{units::kInch, {kInch, 0.0, "m"}},
    Row{units::kFoot, {kFoot, 0.0, "m"}},
    Row{units::kMeter, {1.0, 0.0, "m"}},
    Row{units::kKilometer, {1000.0, 0.0, "m"}},
    Row{units::kMile, {kMile, 0.0, "m"}},
    Row{units::kWattsPerSquareMeter, {1.0, 0.0, "W/m2"}},
    Row{units::kKilogramsPerCubicMeter, {1.0, 0.0, "kg/m3"}},
    Row{units::kGramsPerCubicCentimeter, {1000.0, 0.0, "kg/m3"}},
    Row{units::kPoundsPerCubicFoot, {kPound / (kFoot * kFoot * kFoot), 0.0, "kg/m3"}},
    Row{units::kYear, {1.0, 0.0, "a"}},
    Row{units::kDay, {1.0, 0.0, "d"}},
    Row{units::kHour, {1.0, 0.0, "h"}},
    Row{units::kMinute, {1.0, 0.0, "min"}},
    Row{units::kEnumeration, {1.0, 0.0, "code"}},
};

}  // namespace

std::optional<Conversion> conversion_for(std::string_view units, bool difference) {
  for (const Row& row : kConversions) {
    if (row.units != units) continue;
    Conversion conversion = row.conversion;
    // A dewpoint depression of 9 degrees Fahrenheit is 9 * 5/9 = 5 K; with the offset left in, it
    // would come out as about 260.37 K.
    if (difference) conversion.offset = 0.0;
    return conversion;
  }
  return std::nullopt;
}

}  // namespace mkmta
