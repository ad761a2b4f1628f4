#include "met/time/time_stamps.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <tuple>
#include <utility>

namespace mkmta::met {
namespace {

constexpr std::int64_t kMinutesPerDay = 1440;

std::string number_text(double value) {
  char text[32];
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
  if (as_hours.hours_read == 0 || !(as_hours.highest_hour > 24)) return HourForm::kHours;
  HourReading as_hhmm = read_as(HourForm::kHhmm);
  auto score = [](const HourReading& reading) {
    return std::tuple(reading.regular_steps, -reading.backward_steps, -reading.invalid_stamps);
  };
  return score(as_hhmm) > score(as_hours) ? HourForm::kHhmm : HourForm::kHours;
}

std::string describe_stamp(const Stamp& stamp, const TimePlan& plan) {
  char text[48];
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
  if (m == 0) return "0 min";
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
