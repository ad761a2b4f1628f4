#pragma once

// Time stamps of met-file rows, built from whichever of the YEAR, DAY OF
// YEAR, HOUR and MINUTE columns the meta file names, and the steps between
// them.

#include <cstdint>
#include <functional>
#include <string>

namespace mkmta::met {

// How the hour column is written. Without a minute column it may hold the
// clock time as hhmm (1330 for 13:30).
enum class HourForm { kHours, kHhmm };

struct TimePlan {
  bool enabled = false;    // a DAY OF YEAR column is named: time stamps can be built
  bool has_year = false;
  bool has_hour = false;
  bool has_minute = false;
  HourForm hour_form = HourForm::kHours;
  std::int64_t step_seconds = 0;  // declared time step; 0 when unknown or not positive
  // The met-file columns of the parts, from 1; 0 for a part not named.
  int year_column = 0, day_column = 0, hour_column = 0, minute_column = 0;
};

struct Stamp {
  std::int64_t minutes = 0;  // minutes since an arbitrary origin
  std::int64_t line = 0;     // met-file line (block-relative inside a block)
  int year = 0;              // 0 when the met file has no year column
  int day = 0;
  int minute_of_day = 0;
};

// The parts of one row's time stamp, as read; `present` is false for a
// column the plan does not name or a missing value.
struct TimeParts {
  double year = 0, day = 0, hour = 0, minute = 0;
  bool year_present = false, day_present = false, hour_present = false, minute_present = false;
};

enum class StampResult { kOk, kMissing, kInvalid };

// What make_stamp judges a stamp by.
namespace stamp_rules {

// Stamps without a year are counted from this one, a common year.
inline constexpr int kYearless = 2001;

inline bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days from 1970-01-01 to the first of January of `year`.
inline std::int64_t days_to_year(int year) {
  std::int64_t y = year - 1;
  return 365 * (static_cast<std::int64_t>(year) - 1970) + (y / 4 - y / 100 + y / 400) -
         (1969 / 4 - 1969 / 100 + 1969 / 400);
}

// A whole number in [low, high], else false. In that span the conversion
// to int cannot overflow; it drops any fraction, so the value is whole when
// the conversion gives it back.
inline bool whole_in(double value, double low, double high, int& out) {
  if (!(value >= low && value <= high)) return false;
  int whole = static_cast<int>(value);
  if (whole != value) return false;
  out = whole;
  return true;
}

// A year's length and its days from 1970, kept from one stamp to the
// next: rows run through a year, so most stamps take the year before's.
struct YearTerms {
  int year = 0;  // 0: none yet
  bool leap = false;
  std::int64_t days_to_year = 0;

  void take(int new_year) {
    if (new_year == year) return;
    year = new_year;
    leap = is_leap(new_year);
    days_to_year = stamp_rules::days_to_year(new_year);
  }
};

}  // namespace stamp_rules

// The first thing wrong with a row's time stamp, in the order make_stamp
// judges.
enum class StampFault { kPartMissing, kYear, kDay, kHhmm, kHour, kMinute };

// Writes into `why` which column holds what for `fault`: "column 2,
// declared day of year, holds 1973: is it the year? ..."; returns kMissing
// for a part missing, kInvalid otherwise. Apart from make_stamp, which
// runs at every row: only a bad stamp needs words.
StampResult explain_bad_stamp(StampFault fault, const TimeParts& parts, const TimePlan& plan,
                              std::string& why);

// Builds the stamp of a row; on kInvalid and kMissing, `why` says which
// column holds what (explain_bad_stamp). `years` holds the terms of the
// year of the stamp made before, and takes this one's. Inline: asked at
// every row.
inline StampResult make_stamp(const TimeParts& parts, const TimePlan& plan, Stamp& stamp,
                              std::string& why, stamp_rules::YearTerms& years) {
  using namespace stamp_rules;
  auto fault = [&](StampFault what) { return explain_bad_stamp(what, parts, plan, why); };
  if (!parts.day_present || (plan.has_year && !parts.year_present) ||
      (plan.has_hour && !parts.hour_present) || (plan.has_minute && !parts.minute_present)) {
    return fault(StampFault::kPartMissing);
  }
  int year = kYearless;
  if (plan.has_year && !whole_in(parts.year, 1, 9999, year)) return fault(StampFault::kYear);
  int day = 0;
  years.take(year);
  const int days_in_year = plan.has_year && years.leap ? 366 : 365;
  // Without a year column a day 366 may belong to a leap year.
  if (!whole_in(parts.day, 1, plan.has_year ? days_in_year : 366, day)) return fault(StampFault::kDay);
  int hour = 0;
  int minute = 0;
  if (plan.has_hour) {
    if (plan.hour_form == HourForm::kHhmm) {
      int hhmm = 0;
      if (!whole_in(parts.hour, 0, 2400, hhmm) || hhmm % 100 >= 60) return fault(StampFault::kHhmm);
      hour = hhmm / 100;
      minute = hhmm % 100;
    } else if (!whole_in(parts.hour, 0, 24, hour)) {
      return fault(StampFault::kHour);
    }
  }
  if (plan.has_minute && !whole_in(parts.minute, 0, 59, minute)) return fault(StampFault::kMinute);
  stamp.year = plan.has_year ? year : 0;
  stamp.day = day;
  stamp.minute_of_day = hour * 60 + minute;
  // Hour 24 (or 2400) is midnight at the end of the day: the next day's 0.
  stamp.minutes = (years.days_to_year + day - 1) * 1440 + stamp.minute_of_day;
  return StampResult::kOk;
}

// Minutes from `from` to `to`. Without a year column a day of the year that
// falls by 300 or more is taken as the turn of a year. Inline, as the next
// one: asked at every row.
inline std::int64_t minutes_between(const Stamp& from, const Stamp& to, const TimePlan& plan) {
  constexpr std::int64_t kMinutesPerDay = 1440;
  std::int64_t minutes = to.minutes - from.minutes;
  if (!plan.has_year && from.day - to.day >= 300) {
    minutes += (from.day == 366 ? 366 : 365) * kMinutesPerDay;
  }
  return minutes;
}

enum class StepKind { kRegular, kRepeat, kBackward, kGap, kOffStep };

inline StepKind classify_step(std::int64_t minutes, const TimePlan& plan) {
  if (minutes < 0) return StepKind::kBackward;
  if (minutes == 0) return StepKind::kRepeat;
  if (plan.step_seconds <= 0) return StepKind::kRegular;
  std::int64_t seconds = minutes * 60;
  if (seconds == plan.step_seconds) return StepKind::kRegular;
  if (seconds > plan.step_seconds && seconds % plan.step_seconds == 0) return StepKind::kGap;
  return StepKind::kOffStep;
}

// Whether the step from `from` to `to`, of another year, is one of a
// typical year (TMY3, EPW): each month taken from another year, so the year
// changes where a month begins, while month, day and time run on by the
// declared step as if it did not.
bool is_typical_year_step(const Stamp& from, const Stamp& to, const TimePlan& plan);

// "2001-032 13:30", or "day 032 13:30" without a year.
std::string describe_stamp(const Stamp& stamp, const TimePlan& plan);

// How the first rows of a met file read with the hour column taken in one
// form.
struct HourReading {
  std::int64_t hours_read = 0;  // hour values that are numbers other than the missing flag
  double highest_hour = 0;      // the highest of them
  std::int64_t regular_steps = 0;
  std::int64_t backward_steps = 0;
  std::int64_t invalid_stamps = 0;
};

// The form of the hour column. Without a minute column it may hold hhmm:
// `plan` says so already when the step is not a whole number of hours;
// otherwise the first rows decide. When they have an hour above 24 read as
// hours (read_as(kHours)), they are read again as hhmm (read_as(kHhmm)),
// and hhmm is chosen only if it reads better: more steps of the declared
// step, then fewer steps back, then fewer invalid stamps. So a stray 25
// does not turn a file of hours into minutes.
HourForm choose_hour_form(const TimePlan& plan,
                          const std::function<HourReading(HourForm)>& read_as);

// "45 min", "3 h", "2 d", "1 h 30 min".
std::string describe_minutes(std::int64_t minutes);
std::string describe_seconds(std::int64_t seconds);

}  // namespace mkmta::met
