/*
 * Checks how plot axes get their ticks: the step and ends of a value axis, the text of its labels,
 * calendar dates from days of the year, and the ticks along a time or row axis. Each test is a
 * table of inputs with results worked out by hand, run through one function in a loop. The helpers
 * build an axis from a few numbers and join its ticks into one string, so that a whole axis can be
 * compared at once.
 */
#include "checker/report/html/svg/axis_ticks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mkmta::check::html {
namespace {

TEST(AxisTicks, NiceScaleTakesTheSmallestStepOfOneTwoOrFive) {
  struct Case {
    double low, high;
    int max_ticks;
    double step, scale_low, scale_high;
    int ticks;
  };
  // The scale's ends are multiples of the step that enclose the range. For 1500 to 98000 a step of
  // 10000 would give 11 ticks from 0 to 100000; 20000 gives 6, which is just allowed.
  const Case cases[] = {
      {0, 10, 6, 2, 0, 10, 6},                    // 1 would give 11 ticks
      {-3.2, 27.5, 6, 10, -10, 30, 5},            // 5 would give -5..30, 8 ticks
      {0.12, 0.37, 6, 0.1, 0.1, 0.4, 4},          // 0.05 would give 0.1..0.4, 7 ticks
      {0, 1.1, 12, 0.1, 0, 1.1, 12},              // 1.1 / 0.1 is not quite 11
      {-1, 1, 2, 1, -1, 1, 3},                    // fewer than 3 cannot cover a range
      {1500, 98000, 6, 20000, 0, 100000, 6},
      {-40.5, -20.2, 6, 5, -45, -20, 6},          // 2 would give 12 ticks
  };
  for (const Case& c : cases) {
    const NiceScale scale = nice_scale(c.low, c.high, c.max_ticks);
    SCOPED_TRACE(testing::Message() << c.low << " to " << c.high);
    // The tolerance is a billionth of the step, so it suits steps of 0.1 and of 20000 alike.
    EXPECT_NEAR(scale.step, c.step, c.step * 1e-9);
    EXPECT_NEAR(scale.low, c.scale_low, c.step * 1e-9);
    EXPECT_NEAR(scale.high, c.scale_high, c.step * 1e-9);
    // This has to stop the test, since back() must not be called on an empty list.
    ASSERT_EQ(scale.ticks.size(), static_cast<std::size_t>(c.ticks));
    EXPECT_NEAR(scale.ticks.back(), c.scale_high, c.step * 1e-9);
  }
}

TEST(AxisTicks, LabelsHaveTheDecimalsOfTheirStep) {
  struct Case {
    double value, step;
    std::string expected;
  };
  // 0.1 * 3 is slightly more than 0.3 in binary, and the step's one decimal rounds that away.
  // Negative zero loses its sign, and large values change to an exponent somewhere between 100000
  // and 2e7.
  const Case cases[] = {{0.25, 0.05, "0.25"}, {20, 10, "20"},       {0.1 * 3, 0.1, "0.3"},
                        {-0.0, 1, "0"},       {1.5, 0.5, "1.5"},    {100000, 20000, "100000"},
                        {-45, 5, "-45"},      {2e7, 1e7, "2e+07"}};
  for (const Case& c : cases) EXPECT_EQ(tick_label(c.value, c.step), c.expected) << c.value;
}

TEST(AxisTicks, DatesOfDaysOfTheYear) {
  struct Case {
    int year;
    std::int64_t day;
    std::string expected;
  };
  // Days count from 1: the months up to May have 151 days in 1989, so day 152 is June 1. Day 366
  // of a common year runs on into the next, and 1900 is a common year while 2000 is a leap year.
  const Case cases[] = {{1989, 152, "1989-06-01"}, {1988, 60, "1988-02-29"}, {1989, 60, "1989-03-01"},
                        {1989, 366, "1990-01-01"}, {2000, 366, "2000-12-31"}, {1900, 60, "1900-03-01"}};
  for (const Case& c : cases) EXPECT_EQ(date_text(date_of(c.year, c.day)), c.expected);
}

// The axis starts `minutes` after midnight of `day`, counted from 1, and a bin is `width` minutes
// wide. Year 0 stands for an unknown year, which gives day numbers instead of dates.
PlotAxis time_axis(int year, int day, std::int64_t minutes, int bins, std::int64_t width) {
  PlotAxis axis;
  axis.kind = PlotAxis::Kind::kTime;
  axis.origin_year = year;
  axis.origin_day = day;
  axis.origin_minutes = minutes;
  axis.bins = bins;
  axis.width = width;
  return axis;
}

PlotAxis row_axis(std::int64_t first_row, int bins, std::int64_t width) {
  // The kind is not set here, so the row cases rest on the one a new PlotAxis has.
  PlotAxis axis;
  axis.first_row = first_row;
  axis.bins = bins;
  axis.width = width;
  return axis;
}

std::string joined(const std::vector<XTick>& ticks) {
  std::string text;
  for (const XTick& tick : ticks) {
    if (!text.empty()) text += " | ";
    text += tick.label;
    // Only ticks with a second line get the slash, so the expected texts also show where a date
    // must not be repeated.
    if (!tick.sublabel.empty()) text += " / " + tick.sublabel;
  }
  return text;
}

TEST(AxisTicks, XTicksReadAsDatesDaysTimesOrRows) {
  struct Case {
    const char* name;
    PlotAxis axis;
    int max_ticks;
    std::string labels;
    double second_at;  // the second tick's place, in bins
  };
  // Places are counted in bins from the axis start: June 6 is 5 days of 24 bins, at 120; 04:00 on
  // an axis from 00:30 is at 3.5; row 200 on an axis from row 1 is at 199. The start of 1985 is
  // 1827 days after that of 1980, with two leap days, and at 10 days a bin that is 182.7. A tick
  // may fall on the very end, like 1989-07-01 at bin 720.
  const Case cases[] = {
      {"30 days of a known year: every 5th day of the month", time_axis(1989, 152, 0, 720, 60), 8,
       "1989-06-01 | 1989-06-06 | 1989-06-11 | 1989-06-16 | 1989-06-21 | 1989-06-26 | 1989-07-01", 120},
      {"30 days without a year: day numbers by 5", time_axis(0, 152, 0, 720, 60), 8,
       "day 155 | day 160 | day 165 | day 170 | day 175 | day 180", 192},
      {"2 days: times of day, the date where it changes", time_axis(1989, 152, 0, 48, 60), 8,
       "00:00 / 1989-06-01 | 12:00 | 00:00 / 1989-06-02 | 12:00 | 00:00 / 1989-06-03", 12},
      {"10 hours from 00:30", time_axis(0, 10, 30, 10, 60), 8,
       "02:00 / day 10 | 04:00 | 06:00 | 08:00 | 10:00", 3.5},
      {"a year: every second month", time_axis(1990, 1, 0, 365, 1440), 8,
       "1990-01-01 | 1990-03-01 | 1990-05-01 | 1990-07-01 | 1990-09-01 | 1990-11-01 | 1991-01-01", 59},
      {"8000 days: every fifth year", time_axis(1980, 1, 0, 800, 14400), 8,
       "1980 | 1985 | 1990 | 1995 | 2000", 182.7},
      {"800 rows", row_axis(1, 800, 1), 8, "100 | 200 | 300 | 400 | 500 | 600 | 700 | 800", 199},
      {"two million rows from 1001", row_axis(1001, 800, 2500), 8, "500000 | 1000000 | 1500000 | 2000000",
       399.5996},  // (1000000 - 1001) / 2500
  };
  for (const Case& c : cases) {
    const std::vector<XTick> ticks = x_ticks(c.axis, c.max_ticks);
    EXPECT_EQ(joined(ticks), c.labels) << c.name;
    // The next line reads the second tick, so a shorter list must end the test here.
    ASSERT_GE(ticks.size(), 2u) << c.name;
    EXPECT_NEAR(ticks[1].at, c.second_at, 1e-9) << c.name;
  }
}

}  // namespace
}  // namespace mkmta::check::html
