/*
 * Puts bad time stamps into words, settles whether an hour column holds hours or hhmm, recognises
 * the year changes of a typical year, and prints stamps and spans. The functions keep no state
 * between calls: they work from the plan, the parts or stamps passed in, and the readings a
 * callback makes. Leap years come from stamp_rules, as they do where stamps are made.
 */
#include "met/time/time_stamps.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <tuple>
#include <utility>

#include "met/time/written_time.h"

namespace mkmta::met {
namespace {

constexpr std::int64_t kMinutesPerDay = 1440;

std::string number_text(double value) {
  char text[32];
  // %.10g writes a whole value without decimals, 1973 as 1973, and stays well within 32
  // characters.
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// "column 2, declared day of year, holds 1973"
std::string holds(int column, std::string_view part, double value) {
  return "column " + std::to_string(column) + ", declared " + std::string(part) + ", holds " +
         number_text(value);
}

// A day of year that is a year of the common era is most likely the year:
// the two columns are swapped, or the day column is the year's.
bool looks_like_a_year(double value) { return value >= 1000 && value <= 9999; }

}  // namespace

StampResult explain_bad_stamp(StampFault fault, const TimeParts& parts, const TimePlan& plan,
                              std::string& why) {
  using namespace stamp_rules;
  switch (fault) {
    case StampFault::kPartMissing: {
      // The tests run year, day, hour, and the minute is what remains, so the answer holds only if
      // a part really is missing. With year and hour both missing, the year alone is named.
      const auto [column, part] =
          plan.has_year && !parts.year_present ? std::pair{plan.year_column, "year"}
          : !parts.day_present                 ? std::pair{plan.day_column, "day of year"}
          : plan.has_hour && !parts.hour_present ? std::pair{plan.hour_column, "hour"}
                                                 : std::pair{plan.minute_column, "minute"};
      why = "column " + std::to_string(column) + ", declared " + part +
            ", holds the missing-data flag or no number";
      return StampResult::kMissing;
    }
    case StampFault::kYear:
      why = holds(plan.year_column, "year", parts.year) + ", not a year (a whole number 1 to 9999)";
      break;
    case StampFault::kDay: {
      // The year was found good before the day was judged.
      const int year = plan.has_year ? static_cast<int>(parts.year) : kYearless;
      why = holds(plan.day_column, "day of year", parts.day);
      // A day of 1973 is asked about as a year, with the year column's own value beside it to show
      // a swap; 367 gets the valid range instead.
      if (looks_like_a_year(parts.day)) {
        why += ": is it the year?";
        if (plan.has_year) why += " (" + holds(plan.year_column, "year", parts.year) + ")";
      } else {
        why += ", not a day of " +
               (plan.has_year ? std::to_string(year) + " (1 to " + std::to_string(is_leap(year) ? 366 : 365) + ")"
                              : std::string("a year (1 to 366)"));
      }
      break;
    }
    case StampFault::kHhmm:
      why = holds(plan.hour_column, "hour", parts.hour) + ", not a time of day as hhmm";
      break;
    case StampFault::kHour:
      why = holds(plan.hour_column, "hour", parts.hour) + ", not an hour of the day (0 to 24)";
      break;
    case StampFault::kMinute:
      why = holds(plan.minute_column, "minute", parts.minute) + ", not a minute of the hour (0 to 59)";
      break;
  }
  return StampResult::kInvalid;
}

HourForm choose_hour_form(const TimePlan& plan,
                          const std::function<HourReading(HourForm)>& read_as) {
  if (!plan.has_hour || plan.has_minute || plan.hour_form == HourForm::kHhmm) return plan.hour_form;
  HourReading as_hours = read_as(HourForm::kHours);
  // 24 is still a valid hour, midnight at the day's end, so it takes more than that to earn a
  // second reading.
  if (as_hours.hours_read == 0 || !(as_hours.highest_hour > 24)) return HourForm::kHours;
  HourReading as_hhmm = read_as(HourForm::kHhmm);
  auto score = [](const HourReading& reading) {
    // Tuples compare from the left, and counts where fewer is better are negated: (40, -2, 0)
    // beats (40, -3, 0). A tie stays with hours, as the comparison is strict.
    return std::tuple(reading.regular_steps, -reading.backward_steps, -reading.invalid_stamps);
  };
  return score(as_hhmm) > score(as_hours) ? HourForm::kHhmm : HourForm::kHours;
}

namespace {

// The day of a common year at the same month and day as day `day` of
// `year`; 0 for 29 February, which a common year has not.
int common_day(int year, int day) {
  // Day 60 of a leap year is 29 February (31 + 29); 1 March, day 61, becomes 60.
  if (!stamp_rules::is_leap(year) || day < 60) return day;
  return day == 60 ? 0 : day - 1;
}

// Whether day `day` of a common year is the first of a month.
bool begins_a_month(int day) {
  for (int month = 1; month <= 12; ++month) {
    if (day_of_year(stamp_rules::kYearless, month, 1) == day) return true;
  }
  return false;
}

}  // namespace

bool is_typical_year_step(const Stamp& from, const Stamp& to, const TimePlan& plan) {
  if (!plan.has_year || plan.step_seconds <= 0 || from.year == to.year) return false;
  const int from_day = common_day(from.year, from.day), to_day = common_day(to.year, to.day);
  if (from_day == 0 || to_day == 0 || !begins_a_month(to_day)) return false;
  constexpr std::int64_t kMinutesPerDay = 1440;
  // From 31 December 23:00 to 1 January 00:00 is -364 days less 1380 minutes, -525540; adding 365
  // days gives 60, which matches a step of 3600 seconds.
  std::int64_t minutes = (to_day - from_day) * kMinutesPerDay + to.minute_of_day - from.minute_of_day;
  if (minutes < 0) minutes += 365 * kMinutesPerDay;  // December to January
  return minutes * 60 == plan.step_seconds;
}

std::string describe_stamp(const Stamp& stamp, const TimePlan& plan) {
  char text[48];
  // Minute 1440 prints as 24:00 of its own day, not as 00:00 of the next.
  int hour = stamp.minute_of_day / 60;
  int minute = stamp.minute_of_day % 60;
  if (plan.has_year) {
    std::snprintf(text, sizeof text, "%04d-%03d %02d:%02d", stamp.year, stamp.day, hour, minute);
  } else {
    std::snprintf(text, sizeof text, "day %03d %02d:%02d", stamp.day, hour, minute);
  }
  return text;
}

std::string describe_minutes(std::int64_t minutes) {
  std::string sign = minutes < 0 ? "-" : "";
  std::int64_t m = std::llabs(minutes);
  // Zero must go first: it divides by a day's minutes too and would print as 0 d.
  if (m == 0) return "0 min";
  // The largest unit that divides evenly wins: 2880 is 2 d, 1500 is 25 h, and 1530, which fits
  // neither, is 25 h 30 min.
  if (m % kMinutesPerDay == 0) return sign + std::to_string(m / kMinutesPerDay) + " d";
  if (m % 60 == 0) return sign + std::to_string(m / 60) + " h";
  if (m > 60) return sign + std::to_string(m / 60) + " h " + std::to_string(m % 60) + " min";
  return sign + std::to_string(m) + " min";
}

std::string describe_seconds(std::int64_t seconds) {
  if (seconds % 60 == 0) return describe_minutes(seconds / 60);
  return std::to_string(seconds) + " s";
}

}  // namespace mkmta::met
