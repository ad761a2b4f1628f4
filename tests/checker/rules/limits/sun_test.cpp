// The sun's position and the BSRN limits, against published almanac values
// and figures worked out by hand from them. Tolerances follow the series'
// accuracy: a tenth of a degree near the solstices, half a degree of
// declination near the equinoxes (the series runs about a day behind the
// calendar of this century), a third of a minute of equation of time.

#include "checker/rules/limits/sun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace mkmta::check {
namespace {

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double zenith_degrees(double cos_zenith) { return degrees(std::acos(cos_zenith)); }

struct DayCase {
  std::string name;
  int day_of_year;
  double utc_hour;
  int days_in_year;
  std::optional<double> declination;  // degrees
  double declination_tolerance;
  std::optional<double> equation_of_time;  // minutes
  std::optional<double> distance_factor;   // (r0/r)^2 from the published distance in AU
};

TEST(SunDay, MatchesPublishedValues) {
  const DayCase cases[] = {
      // Equinox and solstice instants (UTC): the declination is 0 at an
      // equinox and the obliquity of the ecliptic, 23.44, at a solstice.
      {"March equinox 2023-03-20 21:24", 79, 21.4, 365, 0.0, 0.6, {}, {}},
      {"September equinox 2024-09-22 12:44", 266, 12.73, 366, 0.0, 0.6, {}, {}},
      {"June solstice 2023-06-21 14:58", 172, 14.97, 365, 23.44, 0.1, {}, {}},
      {"December solstice 2024-12-21 09:20", 356, 9.33, 366, -23.44, 0.1, {}, {}},
      // 31 December is day 366 of a leap year: -23.07 degrees.
      {"31 December of a leap year", 366, 12, 366, -23.07, 0.1, {}, {}},
      // The equation of time peaks at +16.4 min about 3 November, bottoms
      // out at -14.2 min about 11 February, and is 0 about 15 April,
      // 13 June, 1 September and 25 December (a day off moves it by up to
      // half a minute there).
      {"3 November", 307, 12, 365, {}, 0, 16.4, {}},
      {"11 February", 42, 12, 365, {}, 0, -14.2, {}},
      // Perihelion about 3 January at 0.98329 AU, aphelion about 4 July at
      // 1.01671 AU: (r0/r)^2 = 1.0343 and 0.9674.
      {"perihelion", 3, 12, 365, {}, 0, {}, 1.0343},
      {"aphelion", 185, 12, 365, {}, 0, {}, 0.9674},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SunDay day = sun_day(c.day_of_year, c.utc_hour, c.days_in_year);
    if (c.declination) {
      EXPECT_NEAR(degrees(day.declination), *c.declination, c.declination_tolerance);
    }
    if (c.equation_of_time) {
      EXPECT_NEAR(day.equation_of_time, *c.equation_of_time, 0.3);
    }
    if (c.distance_factor) {
      EXPECT_NEAR(day.distance_factor, *c.distance_factor, 0.002);
      EXPECT_NEAR(day.sa, 1361.0 * *c.distance_factor, 3.0);
    }
  }
}

TEST(SunDay, EquationOfTimeCrossesZeroFourTimesAYear) {
  for (int day_of_year : {105, 164, 244, 359}) {
    SCOPED_TRACE(day_of_year);
    EXPECT_NEAR(sun_day(day_of_year, 12).equation_of_time, 0.0, 0.5);
  }
}

// At solar noon the zenith angle is the latitude less the declination.
struct NoonCase {
  std::string name;
  double latitude;
  int day_of_year;
  double utc_hour;
  double zenith;  // degrees
  double tolerance;
};

TEST(SunPath, NoonZenithIsLatitudeLessDeclination) {
  const NoonCase cases[] = {
      {"equator, March equinox", 0, 79, 21.4, 0, 0.6},
      {"45 N, March equinox", 45, 79, 21.4, 45, 0.6},
      {"33.9 S, September equinox", -33.9, 266, 12.73, 33.9, 0.6},
      {"Tropic of Cancer, June solstice", 23.44, 172, 14.97, 0, 0.15},
      {"equator, June solstice", 0, 172, 14.97, 23.44, 0.1},
      {"60 N, December solstice", 60, 356, 9.33, 83.44, 0.1},
      {"60 S, December solstice", -60, 356, 9.33, 36.56, 0.1},
      {"North Pole, June solstice", 90, 172, 14.97, 66.56, 0.1},
  };
  for (const NoonCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (double longitude : {0.0, -79.95, 151.2}) {
      const SunPath path(sun_day(c.day_of_year, c.utc_hour), c.latitude, longitude);
      EXPECT_NEAR(zenith_degrees(path.cos_zenith(path.solar_noon())), c.zenith, c.tolerance)
          << "longitude " << longitude;
    }
  }
}

// Greensboro, 36.1 N 79.95 W, UTC-5, on 21 June (day 172), with the day's
// terms taken at local noon, 17 UTC. The equation of time is -1.7 min that
// day, so the sun crosses the meridian at 12:00 + 4 min * 79.95 + 1.7 min =
// 17:21.5 UTC, 12:21.5 local standard time, at a zenith of
// 36.1 - 23.44 = 12.66 degrees. TMY3 values are hour-ending: the row stamped
// 12:00 covers 11:00 to 12:00 local time.
TEST(SunPath, GreensboroOnTheJuneSolstice) {
  const SunPath path(sun_day(172, 17), 36.1, -79.95);
  EXPECT_NEAR(path.solar_noon(), 17 * 60 + 21.5, 1.5);
  EXPECT_NEAR(zenith_degrees(path.cos_zenith(path.solar_noon())), 12.66, 0.15);

  auto utc = [](double local_hour) { return (local_hour + 5) * 60; };
  struct RowCase {
    std::string name;
    double hour_ending;  // local standard time
    double zenith;       // the highest sun of the hour, degrees
  };
  // By hand: cos z = sin(36.1) sin(23.44) + cos(36.1) cos(23.44) cos(h),
  // h the hour angle at the end of the hour nearer to noon.
  const RowCase rows[] = {
      {"12:00, before noon: at its end (h = -5.375)", 12, 13.49},
      {"13:00, holds noon", 13, 12.66},
      {"06:00, morning: at its end (h = -95.375)", 6, 80.51},
      {"20:00, evening: at its start (h = 99.625)", 20, 83.66},
      {"01:00, holds solar midnight (00:21.5): at its end (h = -170.375)", 1, 119.77},
  };
  for (const RowCase& row : rows) {
    SCOPED_TRACE(row.name);
    const double highest = path.highest_cos_zenith(utc(row.hour_ending - 1), utc(row.hour_ending));
    EXPECT_NEAR(zenith_degrees(highest), row.zenith, 0.2);
  }
}

// On the equator at an equinox, cos zenith is the cosine of the hour angle
// (the declination is at most 0.6 degree: a factor within 6e-5 of 1).
TEST(SunPath, HighestSunOfAnInterval) {
  const SunPath path(sun_day(80, 12), 0, 0);
  const double noon = path.solar_noon();
  const double cos15 = std::cos(15.0 * std::numbers::pi / 180.0);
  const double cos157_5 = std::cos(157.5 * std::numbers::pi / 180.0);
  struct IntervalCase {
    std::string name;
    double from, to;  // minutes from this day's solar noon
    double expected;
  };
  const IntervalCase cases[] = {
      {"holds noon", -30, 30, 1.0},
      {"ends at noon", -60, 0, 1.0},
      {"afternoon: the start, 15 degrees from noon", 60, 120, cos15},
      {"morning: the end, 15 degrees from noon", -120, -60, cos15},
      {"an instant", 60, 60, cos15},
      {"across midnight: the end nearer the next noon", 660, 810, cos157_5},
      {"holds the next day's noon", 1000, 1500, 1.0},
      {"holds the previous day's noon", -1500, -1000, 1.0},
      {"longer than a day", 100, 1600, 1.0},
  };
  for (const IntervalCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(path.highest_cos_zenith(noon + c.from, noon + c.to), c.expected, 1e-4);
  }
}

// Daily mean top-of-atmosphere insolation, worked out by hand from
// H0 = Sa/pi (ws sin(lat) sin(decl) + cos(lat) cos(decl) sin(ws)) with the
// published declination and Earth-Sun distance of the day.
TEST(SunInsolation, DailyMeanAtTheTopOfTheAtmosphere) {
  struct InsolationCase {
    std::string name;
    int day_of_year;
    double latitude;
    double expected;  // W/m2
    double tolerance;
  };
  const InsolationCase cases[] = {
      // Sa/pi: 0.99600 AU gives Sa = 1371.95.
      {"equator, 21 March", 80, 0, 436.7, 2},
      // Sun all day at 23.44 degrees: Sa sin(23.44), 1.01624 AU.
      {"North Pole, June solstice", 172, 90, 524.2, 2},
      // ws = 108.43 degrees.
      {"Greensboro, June solstice", 172, 36.1, 481.1, 3},
      // Polar day: Sa sin(80) sin(23.44), 0.98376 AU.
      {"80 S, December solstice", 355, -80, 550.9, 2},
      {"80 N, December solstice: polar night", 355, 80, 0, 0},
      {"South Pole, June solstice: polar night", 172, -90, 0, 0},
  };
  for (const InsolationCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(daily_mean_insolation(sun_day(c.day_of_year, 12), c.latitude), c.expected,
                c.tolerance);
  }
}

// Long & Dutton's limits worked out by hand with Sa = 1361 W/m2:
// 0.5^1.2 = 0.435275, 0.5^0.2 = 0.870551.
TEST(SunBsrnLimits, UpperLimitsFromSaAndMu0) {
  struct LimitCase {
    Shortwave kind;
    double mu0;
    double possible, rare;  // W/m2
  };
  const LimitCase cases[] = {
      {Shortwave::kGlobal, 1, 2141.5, 1683.2},
      {Shortwave::kDirect, 1, 1361, 1302.95},
      {Shortwave::kDiffuse, 1, 1342.95, 1050.75},
      {Shortwave::kReflected, 1, 1683.2, 1411},
      {Shortwave::kGlobal, 0.5, 988.61, 760.89},
      {Shortwave::kDirect, 0.5, 1361, 1135.58},
      {Shortwave::kDiffuse, 0.5, 612.79, 474.31},
      {Shortwave::kReflected, 0.5, 760.89, 642.41},
      // Sun on the horizon, and below it (taken as on it).
      {Shortwave::kGlobal, 0, 100, 50},
      {Shortwave::kDirect, 0, 1361, 10},
      {Shortwave::kDiffuse, 0, 50, 30},
      {Shortwave::kReflected, 0, 50, 50},
      {Shortwave::kGlobal, -0.3, 100, 50},
      {Shortwave::kDirect, -0.3, 1361, 10},
      {Shortwave::kDiffuse, -0.3, 50, 30},
      {Shortwave::kReflected, -0.3, 50, 50},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)) + " mu0 " + std::to_string(c.mu0));
    const BsrnLimits& limits = bsrn_limits(c.kind);
    EXPECT_EQ(limits.kind, c.kind);
    EXPECT_NEAR(limits.physically_possible.high(1361, c.mu0), c.possible, 0.01);
    EXPECT_NEAR(limits.extremely_rare.high(1361, c.mu0), c.rare, 0.01);
    EXPECT_EQ(limits.physically_possible.low, -4);
    EXPECT_EQ(limits.extremely_rare.low, -2);
  }
}

// The extremely rare span lies inside the physically possible one for every
// sun and every Sa of the year.
TEST(SunBsrnLimits, RareSpanInsidePossibleSpan) {
  for (const BsrnLimits& limits : kBsrnLimits) {
    SCOPED_TRACE(static_cast<int>(limits.kind));
    EXPECT_GE(limits.extremely_rare.low, limits.physically_possible.low);
    for (double sa : {1316.0, 1361.0, 1408.0}) {
      for (int step = 0; step <= 100; ++step) {
        const double mu0 = step / 100.0;
        EXPECT_LE(limits.extremely_rare.high(sa, mu0), limits.physically_possible.high(sa, mu0))
            << "Sa " << sa << " mu0 " << mu0;
      }
    }
  }
}

// The comparison without a power says what value > high() says, for every
// limit, sun and value on a grid (steps of 0.37 W/m2 miss the exact bound).
TEST(SunBsrnLimits, ExceededByAgreesWithTheBound) {
  for (const BsrnLimits& limits : kBsrnLimits) {
    for (const BsrnBound* bound : {&limits.physically_possible, &limits.extremely_rare}) {
      for (double mu0 : {-0.3, 0.0, 1e-4, 0.05, 0.3, 0.77, 1.0}) {
        for (double value = -10; value < 2200; value += 0.37) {
          ASSERT_EQ(bound->exceeded_by(value, 1361, mu0), value > bound->high(1361, mu0))
              << "kind " << static_cast<int>(limits.kind) << " mu0 " << mu0 << " value " << value;
        }
      }
    }
  }
}

// The sun at a clock turn worked out beforehand is the sun at that time.
TEST(SunPath, ClockTurnsGiveTheSameSun) {
  const SunPath path(sun_day(172, 17), 36.10, -79.95);
  for (double utc = -300; utc <= 1800; utc += 17.5) {
    EXPECT_NEAR(path.cos_zenith(clock_turn(utc)), path.cos_zenith(utc), 1e-12) << utc;
    EXPECT_NEAR(path.highest_cos_zenith(utc, utc + 60, clock_turn(utc), clock_turn(utc + 60)),
                path.highest_cos_zenith(utc, utc + 60), 1e-12)
        << utc;
  }
}

}  // namespace
}  // namespace mkmta::check
