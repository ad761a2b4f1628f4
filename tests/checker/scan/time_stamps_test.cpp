/*
 * Checks how the year, day and hour fields of a row become a stamp, and how two stamps become a
 * step in minutes that is then classed. Each test builds a plan first, because the same numbers
 * mean different times under another hour form or without a year. The plan that made the stamps
 * also goes to the calls that compare or describe them.
 */
#include "checker/scan/time_stamps.h"

#include <gtest/gtest.h>

namespace mkmta::check {
namespace {

TimePlan full_plan(HourForm form = HourForm::kHours) {
  TimePlan plan;
  plan.enabled = plan.has_year = plan.has_hour = true;
  plan.hour_form = form;
  plan.step_seconds = 3600;
  return plan;
}

TimeParts parts(double year, double day, double hour) {
  TimeParts p;
  p.year = year, p.day = day, p.hour = hour;
  p.year_present = p.day_present = p.hour_present = true;
  return p;
}

// For parts that must be valid. A refusal is recorded with its reason but does not stop the test,
// so the caller goes on with whatever the stamp then holds.
Stamp stamp_of(const TimeParts& p, const TimePlan& plan) {
  Stamp stamp;
  std::string why;
  EXPECT_EQ(make_stamp(p, plan, stamp, why), StampResult::kOk) << why;
  return stamp;
}

TEST(TimeStamps, MinutesBetween) {
  struct Case {
    TimeParts from, to;
    HourForm form;
    std::int64_t minutes;
  };
  // Minutes run from the first stamp to the second, so going back gives a negative number. Hour 24
  // of day 1 is the same moment as hour 0 of day 2, hence 60 minutes to hour 1. As hhmm, 2330 is
  // minute 1410 of the day, which leaves 30 to midnight.
  const Case cases[] = {
      {parts(2001, 1, 0), parts(2001, 1, 1), HourForm::kHours, 60},
      {parts(2001, 1, 23), parts(2001, 2, 0), HourForm::kHours, 60},
      {parts(2001, 1, 23), parts(2001, 1, 24), HourForm::kHours, 60},  // 24: end of the day
      {parts(2001, 1, 24), parts(2001, 2, 1), HourForm::kHours, 60},
      {parts(2001, 365, 23), parts(2002, 1, 0), HourForm::kHours, 60},
      {parts(2000, 366, 23), parts(2001, 1, 0), HourForm::kHours, 60},  // leap year
      {parts(2001, 1, 0), parts(2001, 1, 130), HourForm::kHhmm, 90},
      {parts(2001, 1, 2330), parts(2001, 2, 0), HourForm::kHhmm, 30},
      {parts(2001, 1, 5), parts(2001, 1, 2), HourForm::kHours, -180},
  };
  for (const Case& c : cases) {
    TimePlan plan = full_plan(c.form);
    EXPECT_EQ(minutes_between(stamp_of(c.from, plan), stamp_of(c.to, plan), plan), c.minutes)
        << c.from.day << " " << c.from.hour << " -> " << c.to.day << " " << c.to.hour;
  }
}

// Without a year the length of the ending year is unknown, so day 1 must follow either day 365 or
// day 366 by one hour.
TEST(TimeStamps, TurnOfTheYearWithoutAYearColumn) {
  TimePlan plan = full_plan();
  plan.has_year = false;
  TimeParts last = parts(0, 365, 23), first = parts(0, 1, 0);
  last.year_present = first.year_present = false;
  EXPECT_EQ(minutes_between(stamp_of(last, plan), stamp_of(first, plan), plan), 60);
  TimeParts leap_last = parts(0, 366, 23);
  leap_last.year_present = false;
  EXPECT_EQ(minutes_between(stamp_of(leap_last, plan), stamp_of(first, plan), plan), 60);
}

TEST(TimeStamps, InvalidParts) {
  struct Case {
    TimeParts parts;
    HourForm form;
    std::string why;
  };
  const Case cases[] = {
      {parts(2001, 366, 0), HourForm::kHours, "day of year 366 is not a day of the year 2001"},
      {parts(2001, 0, 0), HourForm::kHours, "day of year 0"},
      {parts(2001, 1.5, 0), HourForm::kHours, "day of year 1.5"},
      {parts(2001, 1, 25), HourForm::kHours, "hour 25 is not an hour of the day (0 to 24)"},
      {parts(2001, 1, 1260), HourForm::kHhmm, "hour 1260 is not a time of day as hhmm"},
      {parts(2001, 1, 2401), HourForm::kHhmm, "hour 2401"},
      {parts(0, 1, 0), HourForm::kHours, "year 0 is not a year"},
  };
  for (const Case& c : cases) {
    Stamp stamp;
    std::string why;
    EXPECT_EQ(make_stamp(c.parts, full_plan(c.form), stamp, why), StampResult::kInvalid);
    // Only part of the message has to match, so a case may give just its beginning.
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
  // An absent hour that the plan needs is reported as missing, not as invalid.
  TimeParts missing = parts(2001, 1, 0);
  missing.hour_present = false;
  Stamp stamp;
  std::string why;
  EXPECT_EQ(make_stamp(missing, full_plan(), stamp, why), StampResult::kMissing);
}

TEST(TimeStamps, StepKinds) {
  // The step is 3600 s, or 60 minutes: 180 is a whole multiple and so a gap, while 90 and 30 are
  // not. Zero and -60 divide evenly too, so they need kinds of their own.
  TimePlan plan = full_plan();
  EXPECT_EQ(classify_step(60, plan), StepKind::kRegular);
  EXPECT_EQ(classify_step(0, plan), StepKind::kRepeat);
  EXPECT_EQ(classify_step(-60, plan), StepKind::kBackward);
  EXPECT_EQ(classify_step(180, plan), StepKind::kGap);
  EXPECT_EQ(classify_step(90, plan), StepKind::kOffStep);
  EXPECT_EQ(classify_step(30, plan), StepKind::kOffStep);
}

TEST(TimeStamps, Descriptions) {
  EXPECT_EQ(describe_minutes(45), "45 min");
  EXPECT_EQ(describe_minutes(180), "3 h");
  EXPECT_EQ(describe_minutes(2880), "2 d");
  EXPECT_EQ(describe_minutes(90), "1 h 30 min");
  EXPECT_EQ(describe_seconds(30), "30 s");
  TimePlan plan = full_plan();
  EXPECT_EQ(describe_stamp(stamp_of(parts(2001, 32, 13), plan), plan), "2001-032 13:00");
}

}  // namespace
}  // namespace mkmta::check
