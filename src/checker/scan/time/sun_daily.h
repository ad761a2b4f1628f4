#pragma once

// Daily and longer means of shortwave radiation against the top of the
// atmosphere: no mean over a day at the ground can exceed the mean the sun
// gives above the atmosphere that day at the site's latitude.

#include <array>
#include <cstdint>

#include "checker/scan/values/tally.h"

namespace mkmta::check {

// Room for rounding, and for the twilight and a pyranometer's offset where
// the top of the atmosphere gives nothing (the polar night): a value counts
// as above when it exceeds the top of the atmosphere by more than this
// fraction and this many W/m2.
inline constexpr double kToaMargin = 0.01;
inline constexpr double kToaSlack = 3;  // W/m2

// The top-of-atmosphere daily means a value is judged against: on a level
// surface (global, diffuse, reflected) and facing the sun (direct normal),
// at the site's latitude and at the latitude of the other sign.
struct ToaBounds {
  double level = 0, facing = 0;                  // W/m2
  double mirrored_level = 0, mirrored_facing = 0;  // the latitude's sign reversed
};

struct DailyToaCounts {
  std::int64_t judged = 0;  // values compared
  Tally above;              // above the top of the atmosphere
  double first_toa = 0;     // the bound the first of them exceeded
  std::int64_t above_mirrored = 0;  // above it with the latitude's sign reversed

  void note(std::int64_t line, double value, double toa, double mirrored_toa);
  // Adds `later`, whose lines are `base` lines further on.
  void append(const DailyToaCounts& later, std::int64_t base);
};

// The bounds for a stamp's day, as the highest over the days a step of
// `step_days` may cover: the stamp may begin, end or sit inside its step,
// so every day within `step_days` of it counts. Each day's terms are worked
// out once, when first needed.
class DailyToa {
 public:
  DailyToa(double latitude, int step_days);

  // NaN bounds for a day outside 1..366.
  ToaBounds bounds(int year, int day);

 private:
  const ToaBounds& of_day(int day);

  double latitude_;
  int step_days_;
  int year_ = -1;
  int days_in_year_ = 365;
  std::array<ToaBounds, 367> days_{};  // by day of the year; level < 0 until worked out
};

}  // namespace mkmta::check
