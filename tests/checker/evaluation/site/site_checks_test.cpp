// Site checks on meta and met files built from the Greensboro fixture's
// values (36.10 N, -79.95, 5 h behind Greenwich, 273 m, pressure near
// 980 hPa), each with one seeded fault.

#include "checker/evaluation/site/site_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/check_texts.h"

namespace mkmta::check {
namespace {

namespace line = meta_line;

using test::ExpectedFinding;
using test::expect_findings;
using test::MetaEdit;

// A day of hourly rows of year, day, hour, air temperature (C) and
// pressure (mbar), the pressures alternating half a millibar about `mean`.
std::string hourly_met(double mean, int rows = 24) {
  std::string met = "year day hour temp pres\n";
  for (int hour = 0; hour < rows; ++hour) {
    // An even number of rows averages to `mean` exactly: 24 rows about 980 are twelve of 979.5 and
    // twelve of 980.5. With 23 rows the low value has one row more, and the mean falls about 0.02
    // short.
    double pressure = mean + (hour % 2 == 0 ? -0.5 : 0.5);
    // The day stays 1 while the hour counts from 0, so `rows` must not exceed 24, or the hour runs
    // past 23.
    met += "2001 1 " + std::to_string(hour) + " 25 " + std::to_string(pressure) + "\n";
  }
  return met;
}

constexpr Severity kWarning = Severity::kWarning;
constexpr Source kMeta = Source::kMeta;

// The Greensboro site.
const std::vector<MetaEdit> kGreensboro = {
    {line::kLatitude, 36.10},
    {line::kLongitude, -79.95},
    {line::kElevation, 273, units::kMeter},
    {line::kTimeOffset, -5},
};

// One check and what it must report. An expected message may be just part of the full text, as
// where only the end of a long sentence tells the cases apart.
struct Case {
  std::string name;
  std::vector<MetaEdit> edits;        // after the Greensboro site's
  std::optional<std::string> met;     // none: the meta file alone
  std::vector<ExpectedFinding> findings;
};

// The case's edits go after the Greensboro ones because both may set the same meta line and the
// later one has to win: with -5 and then 5 for the time offset, the check reads 5. Only `run`
// compares `findings`; this function ignores them.
CheckReport check(const Case& c) {
  std::vector<MetaEdit> edits = kGreensboro;
  edits.insert(edits.end(), c.edits.begin(), c.edits.end());
  std::string meta = test::meta_with(edits);
  // No met text is not the same as an empty one: an empty string would still be checked as a met
  // file.
  if (!c.met) return test::check_texts(meta);
  return test::check_texts(meta, *c.met);
}

void run(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_findings(check(c), c.findings);
  }
}

// The offset is compared with longitude/15, which is -5.33 h for Greensboro. An offset of -8 is
// 2.67 h from it and has the same sign; with the longitude flipped, 5.33 against -5 is over 10 h
// apart with opposite signs, which warns. An offset of 0 has no sign to disagree. Samoa's -11.45 h
// and 13 h are 24.45 h apart, but only 0.45 h once a full day is taken off.
TEST(SiteChecks, LongitudeAgainstTimeOffset) {
  run({
      {"Greensboro as it is", {}, std::nullopt, {}},
      {"kept in UTC", {{line::kTimeOffset, 0}}, std::nullopt, {}},
      {"zone 3 h from longitude/15, same sign", {{line::kTimeOffset, -8}}, std::nullopt, {}},
      {"longitude sign flipped", {{line::kLongitude, 79.95}}, std::nullopt,
       {{kWarning, kMeta, 6,
         "GMT-LOCAL_TIME is -5.0 h, but the longitude is 79.95: the longitude's sign or the "
         "offset's sign is likely wrong"}}},
      {"offset sign flipped", {{line::kTimeOffset, 5}}, std::nullopt,
       {{kWarning, kMeta, 6,
         "GMT-LOCAL_TIME is 5.0 h, but the longitude is -79.95: the longitude's sign or the "
         "offset's sign is likely wrong"}}},
      // Signs that disagree within 3 h of longitude/15: near Greenwich.
      {"west of Greenwich, zone 1 h east", {{line::kLongitude, -5}, {line::kTimeOffset, 1}},
       std::nullopt, {}},
      {"on the date line", {{line::kLongitude, 180}, {line::kTimeOffset, -7}}, std::nullopt, {}},
      // Across the date line: Samoa keeps 13 h east at 171.75 W.
      {"Samoa", {{line::kLongitude, -171.75}, {line::kTimeOffset, 13}}, std::nullopt, {}},
  });
}

// The declared elevation is held against the height that the mean pressure stands for, then other
// readings are tried. 896 m is far from 281 m, but 896 ft is 273 m, which fits, so the unit is
// blamed. Sea-level pressure fits 0 m: the 273 m gap is let pass, the 1655 m gap is not.
TEST(SiteChecks, ElevationAgainstStationPressure) {
  const MetaEdit day = {line::kObservations, 24};
  // The declared count has to follow the number of rows, or a finding about the count would join
  // the expected ones. The same 850 hPa warns with 24 values, so the silence at 23 comes from the
  // number of values alone.
  const MetaEdit too_few = {line::kObservations, 23};
  const MetaEdit feet = {line::kElevation, 1655, units::kFoot};
  run({
      // 980 hPa: 281 m in the standard atmosphere.
      {"Greensboro as it is", {day}, hourly_met(980), {}},
      {"273 m written as its feet", {day, {line::kElevation, 896, units::kMeter}}, hourly_met(980),
       {{kWarning, kMeta, 5,
         "EDCS_CC_TERRAIN_ELEVATION is 896.0 EDCS_UNITS_METER, but the mean pressure of column 5 "
         "(EDCS_AC_ATMOSPHERIC_PRESSURE), 980 hPa, fits 281 m: the elevation looks like feet, "
         "not meters"}}},
      // 850 hPa: 1457 m; 1655 ft is 504 m.
      {"meters declared feet", {day, feet}, hourly_met(850),
       {{kWarning, kMeta, 5,
         "EDCS_CC_TERRAIN_ELEVATION is 1655.0 EDCS_UNITS_FOOT, but the mean pressure of column 5 "
         "(EDCS_AC_ATMOSPHERIC_PRESSURE), 850 hPa, fits 1457 m: the elevation looks like meters, "
         "not feet"}}},
      {"sea-level pressure at 273 m", {day}, hourly_met(1013.25), {}},
      {"sea-level pressure at 1655 m", {day, {line::kElevation, 1655, units::kMeter}},
       hourly_met(1013.25),
       {{kWarning, kMeta, 5,
         "EDCS_CC_TERRAIN_ELEVATION is 1655.0 EDCS_UNITS_METER, but the mean pressure of column 5 "
         "(EDCS_AC_ATMOSPHERIC_PRESSURE), 1013.3 hPa, fits 0 m: the pressure looks reduced to sea "
         "level, not station pressure; some models want that"}}},
      {"no reading fits", {day}, hourly_met(850),
       {{kWarning, kMeta, 5, "fits 1457 m: the elevation or the pressure is likely wrong"}}},
      {"fewer than a day of values", {too_few}, hourly_met(850, 23), {}},
  });
}

TEST(SiteChecks, UnitFingerprints) {
  // A sixth column takes both edits: the assignment alone would leave the rows one field wider
  // than the declared data columns.
  const MetaEdit wind_column[] = {{line::kDataColumns, 6},
                                  {line::kWindSpeedColumn, 6, units::kMetersPerSecond}};
  const std::string header = "year day hour temp pres wind\n";
  // These cases leave the number of observations as `meta_with` sets it, so each keeps to three
  // rows. Pressure gives two findings: 29.0 read as millibars is 2900 Pa, also below the hard
  // span. The wind means, 17.9 and 8, differ only by the factor of 2.237 from m/s to mph.
  run({
      {"pressure in inches of mercury", {},
       "year day hour temp pres\n2001 1 0 25 29.0\n2001 1 1 25 29.1\n2001 1 2 25 29.2\n",
       {{kWarning, kMeta, 19,
         "EDCS_AC_ATMOSPHERIC_PRESSURE declares EDCS_UNITS_MILLIBAR, but the mean value is 29.1: "
         "the values look like inches of mercury, not millibars"},
        {Severity::kError, Source::kMet, 2, "3 values outside the hard span 30000 to 110000 Pa"}}},
      // 7, 8 and 9 m/s in mph.
      {"wind speed in mph", {wind_column[0], wind_column[1]},
       header + "2001 1 0 25 980 15.66\n2001 1 1 25 980 17.9\n2001 1 2 25 980 20.14\n",
       {{kWarning, kMeta, 30,
         "EDCS_AC_WIND_SPEED declares EDCS_UNITS_METERS_PER_SECOND, but the mean value is 17.9: "
         "the values look like km/h, mph or knots, not m/s"}}},
      {"a windy site in m/s", {wind_column[0], wind_column[1]},
       header + "2001 1 0 25 980 7\n2001 1 1 25 980 8\n2001 1 2 25 980 9\n", {}},
  });
}

// Hours 1 to 24 of year, day, hour, air temperature (C), pressure (mbar)
// and precipitation rate (mm/h): `wet` hours of 1.5 mm/h, then `dry` ones of
// `dry_value`.
std::string rain_met(int wet, std::string_view dry_value) {
  std::string met = "year day hour temp pres rain\n";
  for (int hour = 1; hour <= 24; ++hour) {
    // `dry_value` is text so that the file holds it as the case writes it, "0" or "-1", whereas
    // std::to_string of a double would give "0.000000".
    met += "2001 1 " + std::to_string(hour) + " 25 980 " +
           (hour <= wet ? std::string("1.5") : std::string(dry_value)) + "\n";
  }
  return met;
}

// Two things must hold for a warning: the flag is a valid value of the column, and it takes away
// more than a small share of the values. One hour in 24 is let pass and two are not. A flag of -1
// takes away 20 values as well, but no rain rate is negative.
TEST(SiteChecks, MissingFlagThatIsACommonValue) {
  const MetaEdit rain[] = {{line::kObservations, 24},
                           {line::kDataColumns, 6},
                           {line::kPrecipitationRateColumn, 6, units::kMillimetersPerHour}};
  auto with = [&](double flag) {
    return std::vector<MetaEdit>{rain[0], rain[1], rain[2], {line::kMissingFlag, flag}};
  };
  run({
      {"flag 0, mostly dry hours", with(0), rain_met(4, "0"),
       {{kWarning, kMeta, 8,
         "MISSING_FLAG is 0.0, a valid value of column 6 (EDCS_AC_PRECIPITATION_RATE): it takes "
         "away 20 of its 24 values as missing"}}},
      {"flag 0, one dry hour in 24 (4 %)", with(0), rain_met(23, "0"), {}},
      {"flag 0, two dry hours in 24 (8 %)", with(0), rain_met(22, "0"),
       {{kWarning, kMeta, 8, "it takes away 2 of its 24 values as missing"}}},
      {"flag outside the hard span, often used", with(-1), rain_met(4, "-1"), {}},
      {"the usual flag", with(-999), rain_met(4, "0"), {}},
  });
}

// Rows are found by the meta file line that assigns the parameter, not by column number. "absent"
// makes a missing row fail the comparison with a readable word.
std::string status_of(const CheckReport& report, int meta_line) {
  for (const ParameterRow& row : report.parameters) {
    if (row.line == meta_line) return row.status;
  }
  return "absent";
}

// A site or flag finding about a column shows in that column's status.
TEST(SiteChecks, TheColumnsTheyConcernShowAWarning) {
  const MetaEdit rain[] = {{line::kObservations, 24},
                           {line::kDataColumns, 6},
                           {line::kPrecipitationRateColumn, 6, units::kMillimetersPerHour},
                           {line::kMissingFlag, 0}};
  CheckReport flagged = check({"flag 0", {rain[0], rain[1], rain[2], rain[3]}, rain_met(4, "0"), {}});
  // The finding stands on the flag's own meta line, yet the status must change on the
  // precipitation row. The temperature row staying "ok" shows that the warning does not spread to
  // other columns.
  EXPECT_EQ(status_of(flagged, line::kPrecipitationRateColumn), "warning");
  EXPECT_EQ(status_of(flagged, line::kAirTemperatureColumn), "ok");
  CheckReport feet = check({"feet", {{line::kObservations, 24}, {line::kElevation, 896, units::kMeter}},
                            hourly_met(980), {}});
  // Likewise the finding is on the elevation's line, and the pressure column it was judged by
  // carries the warning.
  EXPECT_EQ(status_of(feet, line::kPressureColumn), "warning");
  EXPECT_EQ(status_of(feet, line::kAirTemperatureColumn), "ok");
}

}  // namespace
}  // namespace mkmta::check
