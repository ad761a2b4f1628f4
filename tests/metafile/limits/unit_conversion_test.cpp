/*
 * Tests the conversion from units keywords to SI and back. Each case looks a conversion up by
 * keyword and by whether the value is a difference, then checks the SI value, the name of the SI
 * unit and the return trip.
 */
#include "metafile/limits/unit_conversion.h"

#include <gtest/gtest.h>

#include "metafile/units_keywords.h"

namespace mkmta::check {
namespace {

TEST(UnitConversion, ToSi) {
  struct Case {
    std::string_view units;
    bool difference;
    double value;
    double si;
    std::string_view si_unit;
  };
  // Fahrenheit as a value: (212 - 32) * 5 / 9 + 273.15 = 373.15 K. As a difference only the scale
  // counts: 9 * 5 / 9 = 5 K.
  const Case cases[] = {
      {units::kCelsius, false, 0, 273.15, "K"},
      {units::kCelsius, false, -40, 233.15, "K"},
      {units::kFahrenheit, false, 32, 273.15, "K"},
      {units::kFahrenheit, false, 212, 373.15, "K"},
      {units::kFahrenheit, false, -40, 233.15, "K"},
      {units::kKelvin, false, 300, 300, "K"},
      {units::kCelsius, true, 10, 10, "K"},      // a difference has no offset
      {units::kFahrenheit, true, 9, 5, "K"},
      {units::kMillibar, false, 1013.25, 101325, "Pa"},
      {units::kPercent, false, 55, 0.55, "1"},
      {units::kUnitless, false, 0.55, 0.55, "1"},
      {units::kFeetPerSecond, false, 10, 3.048, "m/s"},
      {units::kInchesPerHour, false, 1, 25.4, "mm/h"},
      {units::kFeetPerHour, false, 1, 304.8, "mm/h"},
      {units::kMetersPerHour, false, 0.01, 10, "mm/h"},
      {units::kMile, false, 1, 1609.344, "m"},
      {units::kKilometer, false, 2, 2000, "m"},
      {units::kCentimeter, false, 250, 2.5, "m"},
      {units::kInch, false, 10, 0.254, "m"},
      {units::kGramsPerCubicCentimeter, false, 0.3, 300, "kg/m3"},
      {units::kPoundsPerCubicFoot, false, 62.428, 1000.0, "kg/m3"},  // water
      {units::kDecreeArc, false, 270, 270, "deg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.units) + " " + std::to_string(c.value));
    std::optional<Conversion> conversion = conversion_for(c.units, c.difference);
    ASSERT_TRUE(conversion);
    // The tolerance is relative, with a floor of 1e-9 for small values. The pounds case gets 0.01
    // more, because its expected 1000.0 is a rounded figure.
    EXPECT_NEAR(conversion->to_si(c.value), c.si, 1e-9 * std::max(1.0, c.si) + 0.01 * (c.units == units::kPoundsPerCubicFoot));
    EXPECT_EQ(conversion->si_unit, c.si_unit);
    // The way back must undo scale and offset in reverse order. std::abs keeps the tolerance right
    // for values such as -40.
    EXPECT_NEAR(conversion->from_si(conversion->to_si(c.value)), c.value, 1e-9 * std::max(1.0, std::abs(c.value)));
  }
}

TEST(UnitConversion, UnknownKeywordHasNone) {
  // An unknown keyword gives no conversion rather than one that leaves the value unchanged.
  EXPECT_FALSE(conversion_for("EDCS_UNITS_FURLONG"));
  EXPECT_FALSE(conversion_for(""));
}

}  // namespace
}  // namespace mkmta::check
