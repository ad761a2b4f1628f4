// The top-of-atmosphere bounds for daily and longer means, and their
// counts. Expected bounds worked out by hand from H0 = (Sa/pi)(ws sin(lat)
// sin(decl) + cos(lat) cos(decl) sin(ws)) and, facing the sun, Sa ws/pi,
// with the NOAA series for the declination and Sa = 1361 (r0/r)^2 at noon
// UTC of each day, taking the highest over the days within a step.

#include "checker/scan/time/sun_daily.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace mkmta::check {
namespace {

struct BoundsCase {
  std::string name;
  double latitude;
  int step_days;
  int year;  // 0: no year column
  int day;
  double level, facing;  // W/m2
};

TEST(DailyToa, HighestOverTheDaysOfAStep) {
  const BoundsCase cases[] = {
      // Days 171 to 173: 171 is the highest.
      {"mid-latitude north at the solstice", 36.1, 1, 1989, 172, 480.73, 793.28},
      // Days 172 to 174 in the southern winter: 172 is the highest.
      {"mid-latitude south at the solstice", -36.1, 1, 1989, 173, 171.97, 523.44},
      // A month from 1 June reaches past the solstice: days 121 to 183.
      {"a month's step covers the solstice", 36.1, 31, 1989, 152, 480.73, 793.28},
      // The sun never rises on days 354 to 356.
      {"polar night", 70, 1, 1989, 355, 0, 0},
      // The sun never sets: level, day 173's H0; facing it, Sa all day
      // (highest on day 171).
      {"midnight sun", 70, 1, 1989, 172, 492.42, 1316.87},
      // Day 1's step reaches back to the year's last day, the highest of
      // the southern summer's days 365, 1 and 2 (512.49, 512.10, 511.66).
      {"across the turn of the year", -36.1, 1, 1989, 1, 512.49, 846.36},
      // Half a year or more covers every day: the highest is day 171's.
      {"a year's step", 36.1, 365, 1989, 1, 480.73, 793.28},
      // In a leap year's 366 days day 2 is the highest of days 366, 1, 2.
      {"leap year", 36.1, 1, 1988, 1, 187.62, 563.39},
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(c.name);
    DailyToa toa(c.latitude, c.step_days);
    ToaBounds bounds = toa.bounds(c.year, c.day);
    EXPECT_NEAR(bounds.level, c.level, 0.01);
    EXPECT_NEAR(bounds.facing, c.facing, 0.01);
    // The other hemisphere's, as the mirrored bounds.
    ToaBounds mirrored = DailyToa(-c.latitude, c.step_days).bounds(c.year, c.day);
    EXPECT_NEAR(bounds.mirrored_level, mirrored.level, 1e-9);
    EXPECT_NEAR(bounds.mirrored_facing, mirrored.facing, 1e-9);
  }
}

TEST(DailyToa, NoBoundsForADayOutsideTheYear) {
  DailyToa toa(36.1, 1);
  for (int day : {0, -5, 367}) {
    EXPECT_TRUE(std::isnan(toa.bounds(1989, day).level)) << day;
  }
}

TEST(DailyToaCounts, CountsValuesBeyondARoomForRounding) {
  DailyToaCounts counts;
  // The bound 200 leaves room to 1.01 x 200 + 3 = 205.
  counts.note(10, 205.0, 200, 100);  // at the edge: not above
  counts.note(11, 205.5, 200, 300);  // above; below the mirrored 306
  counts.note(12, 400.0, 300, 100);  // above both
  EXPECT_EQ(counts.judged, 3);
  EXPECT_EQ(counts.above.count, 2);
  EXPECT_EQ(counts.above.first_line, 11);
  EXPECT_EQ(counts.above.first_value, 205.5);
  EXPECT_EQ(counts.first_toa, 200);
  EXPECT_EQ(counts.above_mirrored, 1);
}

TEST(DailyToaCounts, AppendsInBlockOrder) {
  // A first block with nothing above, then one whose first above is its
  // line 4, 100 lines further on.
  DailyToaCounts first, second;
  first.note(1, 50, 200, 200);
  second.note(4, 500, 250, 100);
  second.note(5, 600, 260, 100);
  first.append(second, 100);
  EXPECT_EQ(first.judged, 3);
  EXPECT_EQ(first.above.count, 2);
  EXPECT_EQ(first.above.first_line, 104);
  EXPECT_EQ(first.above.first_value, 500);
  EXPECT_EQ(first.first_toa, 250);
  EXPECT_EQ(first.above_mirrored, 2);
  // A first block that has one keeps its own.
  DailyToaCounts third;
  third.note(2, 900, 300, 100);
  third.append(second, 100);
  EXPECT_EQ(third.above.first_line, 2);
  EXPECT_EQ(third.first_toa, 300);
}

}  // namespace
}  // namespace mkmta::check
