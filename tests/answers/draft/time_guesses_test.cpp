// The first year, the time step and the missing flag read from the rows.

#include "answers/draft/time_guesses.h"

#include <gtest/gtest.h>

#include <string>

namespace mkmta::answers {
namespace {

// Checks what is worked out from the data rows: whether hours are written hhmm, the time step, the
// first year and the missing flag. Each text first goes through read_met_layout, and columns are
// then given by number from 1, with 0 or an unset member for a column the file lacks.
// guess_time_step is told of hhmm hours through TimeColumns. Where the rows give no answer, the
// step, year and flag guesses return an empty optional.
struct StepCase {
  std::string what;
  std::string rows;
  TimeColumns columns;
  std::optional<long> value;  // none: no step found
  bool in_hours = false;
};

TEST(TimeGuesses, AnHourColumnWrittenHhmm) {
  // To count as hhmm the values must be whole, go no higher than 2400 and have a last pair of
  // digits below 60: 130 is 01:30, but 160 would be minute 60. Hours 1 to 24 meet all this too and
  // must still be read as plain hours.
  struct Case {
    std::string what;
    std::string rows;
    bool hhmm;
  } cases[] = {
      {"hourly, 0100 to 2400", "0100\n0200\n2300\n2400\n", true},
      {"half-hourly", "0\n30\n100\n130\n", true},
      {"a missing flag passed over", "0100\n-999\n0200\n", true},
      {"hours 1 to 24", "1\n2\n24\n", false},
      {"a minute part of 60 or more", "100\n160\n", false},
      {"above 2400", "2300\n2500\n", false},
      {"a fraction", "100\n130.5\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(hour_is_hhmm(read_met_layout(c.rows), 1), c.hhmm);
  }
  // These rows would pass as hhmm; column 0 says there is no hour column to look at.
  EXPECT_FALSE(hour_is_hhmm(read_met_layout("0100\n0200\n"), 0));
}

TEST(TimeGuesses, TheMostCommonStep) {
  // Steps between neighbouring rows are counted and the commonest wins. Hours 1, 2, 5, 6 give 1,
  // 3, 1, so 1; hours 1, 2, 4 give 1 and 2 once each, and the smaller is taken. Repeats count
  // against a step: 0, 0, 1, 1, 2 has as many zeros as ones and yields none, while 1, 2, 2, 3, 4
  // has a single zero and yields 1.
  const StepCase cases[] = {
      {"hourly", "2001 1 1\n2001 1 2\n2001 1 3\n", {.year = 1, .day = 2, .hour = 3}, 1, true},
      // A gap of three hours, once, does not outvote the hourly rows.
      {"hourly with a gap", "2001 1 1\n2001 1 2\n2001 1 5\n2001 1 6\n",
       {.year = 1, .day = 2, .hour = 3}, 1, true},
      {"over the end of a year", "2001 365 23\n2001 365 24\n2002 1 1\n2002 1 2\n",
       {.year = 1, .day = 2, .hour = 3}, 1, true},
      {"half-hourly", "1 0\n1 30\n2 0\n2 30\n", {.hour = 1, .minute = 2}, 30, false},
      {"ninety minutes", "0 0\n1 30\n3 0\n", {.hour = 1, .minute = 2}, 90, false},
      {"daily", "2001 1\n2001 2\n2001 3\n", {.year = 1, .day = 2}, 24, true},
      {"a tie: the smaller step", "1\n2\n4\n", {.hour = 1}, 1, true},
      {"rows going back only", "3\n2\n1\n", {.hour = 1}, std::nullopt},
      {"a missing hour is passed over", "1\n-999\n2\n3\n", {.hour = 1}, 1, true},
      {"no time column", "1\n2\n", {}, std::nullopt},
      // Half-hourly rows read without their minute column.
      {"rows sharing stamps", "0 0\n0 30\n1 0\n1 30\n2 0\n", {.hour = 1}, std::nullopt},
      {"a repeated row now and then", "1\n2\n2\n3\n4\n", {.hour = 1}, 1, true},
      {"parts beyond any calendar are passed over", "1e300 1\n2001 1\n2001 2\n1e18 3\n",
       {.year = 1, .hour = 2}, 1, true},
      {"a year alone", "2001\n2002\n", {.year = 1}, std::nullopt},
      // The hour as hhmm: 2400 is the end of day 1, 0100 an hour into day 2.
      {"hourly as hhmm", "1 2300\n1 2400\n2 0100\n2 0200\n", {.day = 1, .hour = 2, .hour_hhmm = true}, 1, true},
      {"half-hourly as hhmm", "0000\n0030\n0100\n0130\n", {.hour = 1, .hour_hhmm = true}, 30, false},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    MetLayout layout = read_met_layout(c.rows);
    std::optional<TimeStep> step = guess_time_step(layout, c.columns);
    // Stops the test on a mismatch, so that neither optional is read below while empty.
    ASSERT_EQ(step.has_value(), c.value.has_value());
    if (!step) continue;
    EXPECT_EQ(step->value, *c.value);
    EXPECT_EQ(step->in_hours, c.in_hours);
  }
}

TEST(TimeGuesses, FirstYearFromTheFirstRow) {
  MetLayout layout = read_met_layout("yr d\n1989 152\n1990 1\n");
  EXPECT_EQ(first_year(layout, 1), 1989);
  EXPECT_EQ(first_year(layout, 0), std::nullopt);
  // Only the first row is asked: its -999 gives no year, although the next row holds 2001.
  EXPECT_EQ(first_year(read_met_layout("yr d\n-999 1\n2001 2\n"), 1), std::nullopt);
}

TEST(TimeGuesses, TheFirstUsualFlagThatOccurs) {
  // The order of the list of flags decides, not the order of the rows: -9999 stands in the first
  // row, yet -999 is the answer. Values are compared as numbers, so -9999.0 matches and -99.5 does
  // not.
  const std::pair<std::string, std::optional<int>> cases[] = {
      {"1 -9999\n2 -999\n", -999},     // -999 comes first in the list
      {"1 -9999.0\n2 3\n", -9999},     // a flag written with decimals
      {"1 9999\n-99 3\n", 9999},
      {"1 -99\n2 3\n", -99},
      {"1 -9990\n2 -99.5\n", std::nullopt},  // near, but not a flag
  };
  for (const auto& [rows, flag] : cases) {
    EXPECT_EQ(guess_missing_flag(read_met_layout(rows)), flag) << rows;
  }
}

}  // namespace
}  // namespace mkmta::answers
