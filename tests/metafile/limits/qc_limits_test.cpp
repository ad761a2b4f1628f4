/*
 * Tests the table of plausibility limits from three sides: its own shape, its fit with the unit
 * conversions, and its figures. The shape tests walk the whole table and require one row per
 * quantity and a suspect span that lies inside a hard one. The conversion test starts from the
 * column parameters, takes each line's units from the catalogue and requires them to convert to
 * the unit the limits are written in. The last test looks rows up by quantity and sorts sample
 * values into three verdicts, which relies on the nesting checked before.
 */
#include "metafile/limits/qc_limits.h"

#include <gtest/gtest.h>

#include <set>

#include "checker/rules/column_parameters.h"
#include "metafile/limits/unit_conversion.h"
#include "metafile/catalogue.h"

namespace mkmta::check {
namespace {

TEST(QcLimits, EveryQuantityHasOneRow) {
  std::set<Quantity> seen;
  for (const QuantityLimits& row : all_limits()) {
    // insert().second is false when the quantity is already in the set, which is how a repeated
    // row shows.
    EXPECT_TRUE(seen.insert(row.quantity).second) << "quantity listed twice";
  }
  // Counting enum numbers finds quantities the table leaves out. It needs the enumerators to run
  // from 0 without gaps and kCode to stay the last one.
  for (int q = 0; q <= static_cast<int>(Quantity::kCode); ++q) {
    EXPECT_TRUE(seen.count(static_cast<Quantity>(q))) << "no row for quantity " << q;
  }
}

TEST(QcLimits, HardSpanHoldsSuspectSpan) {
  for (const QuantityLimits& row : all_limits()) {
    SCOPED_TRACE(static_cast<int>(row.quantity));
    if (row.suspect) {
      ASSERT_TRUE(row.hard) << "a suspect span needs a hard one";
    }
    // A row without any span is allowed: its quantity is simply not judged.
    if (!row.hard) continue;
    EXPECT_LT(row.hard->low, row.hard->high);
    if (!row.suspect) continue;
    EXPECT_LT(row.suspect->low, row.suspect->high);
    EXPECT_GE(row.suspect->low, row.hard->low);
    EXPECT_LE(row.suspect->high, row.hard->high);
    // One end may be shared, but not both: judge() tests the hard span first, so with equal spans
    // no value could ever come out as suspect.
    EXPECT_TRUE(row.suspect->low != row.hard->low || row.suspect->high != row.hard->high)
        << "a suspect span equal to the hard one says nothing";
  }
}

// Every units keyword a column line may carry converts to the SI unit of
// its quantity, so that no declared column goes unjudged.
TEST(QcLimits, EveryColumnUnitConvertsToItsQuantityUnit) {
  for (const ColumnParameter& column : column_parameters()) {
    const QuantityLimits& limits = limits_of(column.quantity);
    for (std::string_view units : catalogue_line(column.line).units) {
      SCOPED_TRACE(std::string(catalogue_line(column.line).keyword) + " " + std::string(units));
      // is_difference has to be passed on, because a temperature difference converts without the
      // offset that a temperature needs.
      std::optional<Conversion> conversion = conversion_for(units, limits.is_difference);
      ASSERT_TRUE(conversion);
      EXPECT_EQ(conversion->si_unit, limits.si_unit);
      // A positive scale keeps the order of values, so a low reading stays low after conversion.
      EXPECT_GT(conversion->scale, 0);
    }
  }
}

enum class Verdict { kPlausible, kSuspect, kImpossible };

// The hard span goes first because a value outside it is outside the narrower suspect span too:
// air at 336.0 K would otherwise come out as suspect instead of impossible. A missing span is
// skipped, so a row with neither gives kPlausible.
Verdict judge(Quantity quantity, double si) {
  const QuantityLimits& limits = limits_of(quantity);
  if (limits.hard && !limits.hard->contains(si)) return Verdict::kImpossible;
  if (limits.suspect && !limits.suspect->contains(si)) return Verdict::kSuspect;
  return Verdict::kPlausible;
}

// Values on either side of the published figures, in SI.
TEST(QcLimits, PublishedFigures) {
  struct Case {
    Quantity quantity;
    double si;
    Verdict verdict;
  };
  // Humidity is a fraction here, so 1.02 means 102 %. The same 20000 m is suspect for a low cloud
  // base and plausible for a cloud base, since each quantity has its own row.
  const Case cases[] = {
      {Quantity::kAirTemperature, 329.85, Verdict::kPlausible},   // 56.7 C, the record
      {Quantity::kAirTemperature, 334.15, Verdict::kSuspect},     // 61 C
      {Quantity::kAirTemperature, 183.95, Verdict::kSuspect},     // -89.2 C, the record
      {Quantity::kAirTemperature, 182.5, Verdict::kImpossible},
      {Quantity::kAirTemperature, 336.0, Verdict::kImpossible},
      {Quantity::kDewpoint, 309.15, Verdict::kSuspect},           // 36 C
      {Quantity::kDewpoint, 311.15, Verdict::kImpossible},        // 38 C
      {Quantity::kDewpointDepression, -0.5, Verdict::kImpossible},
      {Quantity::kPressure, 110000, Verdict::kPlausible},         // 1100 hPa
      {Quantity::kPressure, 45000, Verdict::kSuspect},            // 450 hPa
      {Quantity::kPressure, 25000, Verdict::kImpossible},         // 250 hPa
      {Quantity::kRelativeHumidity, 1.02, Verdict::kSuspect},
      {Quantity::kRelativeHumidity, 1.05, Verdict::kImpossible},
      {Quantity::kRelativeHumidity, -0.01, Verdict::kImpossible},
      {Quantity::kWindSpeed, 80, Verdict::kSuspect},
      {Quantity::kWindSpeed, 120, Verdict::kImpossible},
      {Quantity::kWindDirection, 360, Verdict::kPlausible},
      {Quantity::kWindDirection, 361, Verdict::kImpossible},
      {Quantity::kPrecipitationRate, -1, Verdict::kImpossible},
      {Quantity::kPrecipitationAmount, -0.001, Verdict::kImpossible},
      {Quantity::kSnowDepth, 12.5, Verdict::kImpossible},
      {Quantity::kSnowDensity, 20, Verdict::kSuspect},
      {Quantity::kSnowDensity, 950, Verdict::kImpossible},
      {Quantity::kLowCloudBaseHeight, 20000, Verdict::kSuspect},
      {Quantity::kCloudBaseHeight, 20000, Verdict::kPlausible},
      {Quantity::kGlobalShortwave, 1700, Verdict::kImpossible},
      {Quantity::kDownwellingLongwave, 55, Verdict::kSuspect},
      {Quantity::kDownwellingLongwave, 30, Verdict::kImpossible},
      {Quantity::kSoilTemperature, 333.15, Verdict::kSuspect},    // 60 C
      {Quantity::kVisibility, 170e3, Verdict::kImpossible},
      {Quantity::kEmittedLongwave, -1e6, Verdict::kPlausible},    // no limits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(judge(c.quantity, c.si), c.verdict)
        << "quantity " << static_cast<int>(c.quantity) << ", value " << c.si;
  }
}

}  // namespace
}  // namespace mkmta::check
