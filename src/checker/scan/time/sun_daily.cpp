#include "checker/scan/time/sun_daily.h"

#include <algorithm>
#include <limits>

#include "checker/rules/limits/sun.h"

namespace mkmta::check {
namespace {

bool is_leap(int year) { return year > 0 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

constexpr ToaBounds kUnknown{-1, -1, -1, -1};

}  // namespace

void DailyToaCounts::note(std::int64_t line, double value, double toa, double mirrored_toa) {
  ++judged;
  if (value <= toa * (1 + kToaMargin) + kToaSlack) return;
  if (above.count == 0) first_toa = toa;
  above.note(line, value);
  if (value > mirrored_toa * (1 + kToaMargin) + kToaSlack) ++above_mirrored;
}

void DailyToaCounts::append(const DailyToaCounts& later, std::int64_t base) {
  if (above.count == 0 && later.above.count > 0) first_toa = later.first_toa;
  above.append(later.above, base);
  judged += later.judged;
  above_mirrored += later.above_mirrored;
}

DailyToa::DailyToa(double latitude, int step_days)
    : latitude_(latitude), step_days_(std::max(step_days, 1)) {
  days_.fill(kUnknown);
}

const ToaBounds& DailyToa::of_day(int day) {
  ToaBounds& bounds = days_[static_cast<std::size_t>(day)];
  if (bounds.level < 0) {
    // The sun's terms at noon UTC: the window of days around a stamp is
    // wider than the few hours between that and the site's noon.
    const SunDay sun = sun_day(day, 12, days_in_year_);
    bounds = {daily_mean_insolation(sun, latitude_), daily_mean_normal_insolation(sun, latitude_),
              daily_mean_insolation(sun, -latitude_),
              daily_mean_normal_insolation(sun, -latitude_)};
  }
  return bounds;
}

ToaBounds DailyToa::bounds(int year, int day) {
  if (day < 1 || day > 366) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    return {kNaN, kNaN, kNaN, kNaN};
  }
  if (year != year_) {
    year_ = year;
    days_in_year_ = is_leap(year) ? 366 : 365;
    days_.fill(kUnknown);
  }
  // A step of half a year or more may cover any day of the year.
  const int reach = std::min(step_days_, days_in_year_ / 2 + 1);
  ToaBounds highest{0, 0, 0, 0};
  for (int k = -reach; k <= reach; ++k) {
    // Days beyond the year's ends are taken from its other end: the sun
    // repeats after a year.
    const int other = ((day - 1 + k) % days_in_year_ + days_in_year_) % days_in_year_ + 1;
    const ToaBounds& that = of_day(other);
    highest.level = std::max(highest.level, that.level);
    highest.facing = std::max(highest.facing, that.facing);
    highest.mirrored_level = std::max(highest.mirrored_level, that.mirrored_level);
    highest.mirrored_facing = std::max(highest.mirrored_facing, that.mirrored_facing);
  }
  return highest;
}

}  // namespace mkmta::check
