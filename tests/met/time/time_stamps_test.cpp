#include "met/time/time_stamps.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace mkmta::met {
namespace {

TimePlan full_plan(HourForm form = HourForm::kHours) {
  TimePlan plan;
  plan.enabled = plan.has_year = plan.has_hour = true;
  plan.hour_form = form;
  plan.step_seconds = 3600;
  plan.year_column = 1, plan.day_column = 2, plan.hour_column = 3;
  return plan;
}

TimeParts parts(double year, double day, double hour) {
  TimeParts p;
  p.year = year, p.day = day, p.hour = hour;
  p.year_present = p.day_present = p.hour_present = true;
  return p;
}

// make_stamp for a stamp alone, with no stamp made before it.
StampResult make_lone_stamp(const TimeParts& p, const TimePlan& plan, Stamp& stamp, std::string& why) {
  stamp_rules::YearTerms years;
  return make_stamp(p, plan, stamp, why, years);
}

Stamp stamp_of(const TimeParts& p, const TimePlan& plan) {
  Stamp stamp;
  std::string why;
  EXPECT_EQ(make_lone_stamp(p, plan, stamp, why), StampResult::kOk) << why;
  return stamp;
}

TEST(TimeStamps, MinutesBetween) {
  struct Case {
    TimeParts from, to;
    HourForm form;
    std::int64_t minutes;
  };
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
      {parts(2001, 366, 0), HourForm::kHours,
       "column 2, declared day of year, holds 366, not a day of 2001 (1 to 365)"},
      {parts(2000, 366, 0), HourForm::kHours, ""},  // a leap year
      {parts(2001, 0, 0), HourForm::kHours,
       "column 2, declared day of year, holds 0, not a day of 2001 (1 to 365)"},
      {parts(2001, 1.5, 0), HourForm::kHours,
       "column 2, declared day of year, holds 1.5, not a day of 2001 (1 to 365)"},
      // Year and day of year swapped: the day column holds the year.
      {parts(121, 1973, 0), HourForm::kHours,
       "column 2, declared day of year, holds 1973: is it the year? "
       "(column 1, declared year, holds 121)"},
      {parts(2001, 1, 25), HourForm::kHours,
       "column 3, declared hour, holds 25, not an hour of the day (0 to 24)"},
      {parts(2001, 1, 1260), HourForm::kHhmm,
       "column 3, declared hour, holds 1260, not a time of day as hhmm"},
      {parts(2001, 1, 2401), HourForm::kHhmm,
       "column 3, declared hour, holds 2401, not a time of day as hhmm"},
      {parts(0, 1, 0), HourForm::kHours,
       "column 1, declared year, holds 0, not a year (a whole number 1 to 9999)"},
  };
  for (const Case& c : cases) {
    Stamp stamp;
    std::string why;
    EXPECT_EQ(make_lone_stamp(c.parts, full_plan(c.form), stamp, why),
              c.why.empty() ? StampResult::kOk : StampResult::kInvalid)
        << c.why;
    EXPECT_EQ(why, c.why);
  }
  // Without a year column a day of year that looks like a year is asked
  // about alone, and a day past 366 is no day of any year.
  TimePlan yearless = full_plan();
  yearless.has_year = false;
  yearless.year_column = 0;
  for (const auto& [day, why] : {std::pair{1973.0, "column 2, declared day of year, holds 1973: "
                                                   "is it the year?"},
                                 std::pair{367.0, "column 2, declared day of year, holds 367, "
                                                  "not a day of a year (1 to 366)"}}) {
    TimeParts p = parts(0, day, 0);
    p.year_present = false;
    Stamp stamp;
    std::string made;
    EXPECT_EQ(make_lone_stamp(p, yearless, stamp, made), StampResult::kInvalid);
    EXPECT_EQ(made, why);
  }
  TimeParts missing = parts(2001, 1, 0);
  missing.hour_present = false;
  Stamp stamp;
  std::string why;
  EXPECT_EQ(make_lone_stamp(missing, full_plan(), stamp, why), StampResult::kMissing);
  EXPECT_EQ(why, "column 3, declared hour, holds the missing-data flag or no number");
}

// Stamps made one after the other, as the scan makes them, keep the terms
// of the year before; a new year, leap or not, takes its own: the minutes
// from 1970 and the days a year may have are those of each stamp's year.
TEST(TimeStamps, EachStampByItsOwnYear) {
  // 1970-01-01 00:00 is minute 0; 2004-01-01 is day 12,418 (34 years of
  // 365 days and the 8 leap days of 1972 to 2000).
  constexpr std::int64_t k2004 = 12418LL * 1440;
  struct Case {
    TimeParts parts;
    StampResult result;
    std::int64_t minutes;  // when kOk
  } cases[] = {
      {parts(2004, 1, 0), StampResult::kOk, k2004},
      {parts(2004, 366, 1), StampResult::kOk, k2004 + 365 * 1440 + 60},  // a leap year has 366 days
      {parts(2005, 1, 0), StampResult::kOk, k2004 + 366 * 1440},
      {parts(2005, 366, 0), StampResult::kInvalid, 0},  // 2005 has not
      {parts(2004, 60, 0), StampResult::kOk, k2004 + 59 * 1440},  // back to 2004, 29 February
      {parts(1970, 1, 2), StampResult::kOk, 120},
      {parts(2100, 366, 0), StampResult::kInvalid, 0},  // 2100 is no leap year
      {parts(2000, 366, 0), StampResult::kOk, (10957LL + 365) * 1440},  // 2000 is
  };
  stamp_rules::YearTerms years;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.parts.year) + "-" + std::to_string(c.parts.day));
    Stamp stamp;
    std::string why;
    ASSERT_EQ(make_stamp(c.parts, full_plan(), stamp, why, years), c.result) << why;
    if (c.result == StampResult::kOk) {
      EXPECT_EQ(stamp.minutes, c.minutes);
    }
  }
}

TEST(TimeStamps, StepKinds) {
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

// The hour column holds hhmm only when the first rows read better so;
// they are read as hhmm only when some hour, read as hours, is above 24.
TEST(TimeStamps, ChoosesTheHourForm) {
  // An hour column without a minute column, the form not yet known.
  TimePlan open = full_plan();
  TimePlan with_minute = full_plan();
  with_minute.has_minute = true;
  TimePlan without_hour = full_plan();
  without_hour.has_hour = false;
  TimePlan hhmm_already = full_plan(HourForm::kHhmm);
  auto reading = [](std::int64_t hours_read, double highest, std::int64_t regular,
                    std::int64_t backward, std::int64_t invalid) {
    return HourReading{hours_read, highest, regular, backward, invalid};
  };
  struct Case {
    std::string name;
    TimePlan plan;
    HourReading as_hours, as_hhmm;
    HourForm form;
    int readings;  // how many readings the choice took
  };
  const Case cases[] = {
      {"a minute column", with_minute, reading(9, 2330, 0, 0, 9), reading(9, 2330, 8, 0, 0), HourForm::kHours, 0},
      {"no hour column", without_hour, {}, {}, HourForm::kHours, 0},
      {"hhmm by the step", hhmm_already, {}, {}, HourForm::kHhmm, 0},
      {"hours up to 24", open, reading(9, 24, 8, 0, 0), {}, HourForm::kHours, 1},
      {"no hour read", open, reading(0, 0, 0, 0, 0), {}, HourForm::kHours, 1},
      {"more regular steps as hhmm", open, reading(9, 2330, 0, 0, 9), reading(9, 2330, 8, 0, 0), HourForm::kHhmm, 2},
      {"a stray 25", open, reading(9, 25, 7, 0, 1), reading(9, 25, 0, 3, 5), HourForm::kHours, 2},
      {"fewer steps back as hhmm", open, reading(9, 30, 2, 3, 0), reading(9, 30, 2, 1, 4), HourForm::kHhmm, 2},
      {"fewer invalid stamps as hhmm", open, reading(9, 30, 2, 1, 4), reading(9, 30, 2, 1, 3), HourForm::kHhmm, 2},
      {"as good either way", open, reading(9, 30, 2, 1, 4), reading(9, 30, 2, 1, 4), HourForm::kHours, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<HourForm> asked;
    HourForm form = choose_hour_form(c.plan, [&](HourForm as) {
      asked.push_back(as);
      return as == HourForm::kHours ? c.as_hours : c.as_hhmm;
    });
    EXPECT_EQ(form, c.form);
    ASSERT_EQ(asked.size(), static_cast<std::size_t>(c.readings));
    if (c.readings > 0) {
      EXPECT_EQ(asked[0], HourForm::kHours);
    }
    if (c.readings > 1) {
      EXPECT_EQ(asked[1], HourForm::kHhmm);
    }
  }
}

}  // namespace
}  // namespace mkmta::met

namespace mkmta::met {
namespace {

// A typical year's steps: into the first hour of a month of another year,
// by the declared hour. Days: 31 January is day 31, 1 February day 32;
// 28 February day 59 and 1 March day 60 in a common year, 61 in a leap
// year, whose 29 February (day 60) a common year has not.
TEST(TimeStamps, StepsOfATypicalYear) {
  struct Case {
    std::string what;
    TimeParts from, to;
    bool typical;
  };
  const Case cases[] = {
      {"31 January to 1 February of another year", parts(1988, 31, 24), parts(1981, 32, 1), true},
      {"the leap February of the year before March", parts(1996, 59, 24), parts(1990, 60, 1), true},
      {"into the March of a leap year", parts(1990, 59, 24), parts(1996, 61, 1), true},
      {"from the 29 February of a leap year", parts(1996, 60, 24), parts(1990, 60, 1), false},
      {"December to January", parts(1995, 365, 23), parts(1990, 1, 0), true},
      {"the year changes within a month", parts(1988, 15, 10), parts(1981, 15, 11), false},
      {"into a month, two hours on", parts(1988, 31, 24), parts(1981, 32, 2), false},
      {"into a month of the same year", parts(1988, 31, 24), parts(1988, 32, 1), false},
  };
  const TimePlan plan = full_plan();
  for (const Case& c : cases) {
    EXPECT_EQ(is_typical_year_step(stamp_of(c.from, plan), stamp_of(c.to, plan), plan), c.typical) << c.what;
  }
  TimePlan no_step = plan;
  no_step.step_seconds = 0;
  EXPECT_FALSE(is_typical_year_step(stamp_of(parts(1988, 31, 24), plan), stamp_of(parts(1981, 32, 1), plan), no_step));
}

}  // namespace
}  // namespace mkmta::met
