#pragma once

// Shortwave radiation judged against the sun, row by row, inside the scan:
// each value against the BSRN limits for the highest sun of its interval,
// values by night, and the daily cycle of the radiation beside the sun's
// (summed by half hour of the local clock) to tell a wrong clock or site.
// Daily and longer means are judged against the top of the atmosphere's
// daily mean instead (sun_daily.h).

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "checker/rules/declared_met.h"
#include "checker/rules/limits/sun.h"
#include "checker/scan/time/sun_daily.h"
#include "met/time/time_stamps.h"
#include "checker/met_reading.h"
#include "checker/scan/values/tally.h"

namespace mkmta::check {

// Radiation above this while the sun is below kNightSunDegrees over the
// whole interval is not a pyranometer's night offset.
inline constexpr double kNightValue = 20;     // W/m2
inline constexpr double kNightSunDegrees = 5;  // below the horizon

// The local day in half hours.
inline constexpr int kDayBins = 48;
inline constexpr int kMinutesPerBin = 1440 / kDayBins;

struct SunColumn {
  int field = 0;        // from 0
  int meta_line = 0;    // the meta file line naming the column
  std::string label;    // "column 4 (EDCS_AC_...)"
  const BsrnLimits* limits = nullptr;
  bool facing_sun = false;  // direct normal: judged on a surface facing the sun
};

struct SunPlan {
  double latitude = 0, longitude = 0;  // degrees, east positive
  double offset_hours = 0;             // local time minus UTC
  std::string offset_text;             // as the meta file writes it
  int step_minutes = 0;
  bool daily = false;  // a step of a day or more: means against the top of the atmosphere
  bool has_missing_flag = false;
  double missing_flag = 0;
  std::vector<SunColumn> columns;
};

// The plan when the meta file gives a shortwave column in W/m2 within the
// first `fields_needed` fields and either the site, a time stamp with day
// and hour and a time step of at most 3 h, or the latitude, a day of the
// year and a time step of a day or more (daily); none otherwise.
std::optional<SunPlan> make_sun_plan(const DeclaredMet& met, const TimePlan& time,
                                     int fields_needed);

struct SunColumnCounts {
  Tally possible;  // above the physically possible limit
  Tally rare;      // above the extremely rare limit only
  Tally night;     // above kNightValue with the sun down
  std::array<double, kDayBins> sum{};  // of the values, by half hour of the local clock
  std::array<std::int64_t, kDayBins> count{};
  DailyToaCounts daily;  // daily plans only
};

struct SunCounts {
  std::vector<SunColumnCounts> columns;  // as SunPlan::columns; empty without a plan
  std::array<double, kDayBins> cos_zenith_sum{};  // at the stamps, clamped at 0
  std::array<std::int64_t, kDayBins> rows{};

  // Adds `later`, whose lines are `base` lines further on.
  void append(const SunCounts& later, std::int64_t base);
};

// Takes the rows of one block; the per-day terms are worked out when the
// day changes, so a row costs a cosine or two.
class SunScanner {
 public:
  explicit SunScanner(const SunPlan& plan);

  // `values` by field, NaN where not a number; `stamp` the row's.
  void take(const double* values, const Stamp& stamp, SunCounts& counts);

 private:
  void start_day(const Stamp& stamp);
  void take_daily(const double* values, const Stamp& stamp, SunCounts& counts);

  // The sun for one stamp: the highest cos zenith of its interval, and
  // the one the daily cycle takes; NaN until worked out.
  struct SunAt {
    double highest = std::numeric_limits<double>::quiet_NaN();
    double middle = 0;
  };

  const SunPlan& plan_;
  // The clock turns of a half hour's stamp: a step before and after it,
  // and half a step before it.
  struct BinTurns {
    ClockTurn before, after, middle;
  };

  std::array<BinTurns, kDayBins> bin_turns_{};  // the same every day
  std::array<SunAt, kDayBins> day_sun_;  // by half hour of this day
  // Each column's limits under this day's Sa, as SunPlan::columns.
  struct ColumnTests {
    BsrnTest possible, rare;
  };
  std::vector<ColumnTests> tests_;
  SunAt other_sun_;
  int year_ = -1, day_ = -1;  // of a daily plan's bounds
  // The day of the stamp, by the minute it begins (24:00 ends its day):
  // one number for its year and day, read from the stamp's two fields
  // written on their own. Compared as the year and the day, their two
  // 32-bit stores would be read back as one 64-bit load, which waits for
  // both.
  static std::int64_t start_of_day(const Stamp& stamp) { return stamp.minutes - stamp.minute_of_day; }
  std::int64_t day_start_ = std::numeric_limits<std::int64_t>::min();  // of the day the sun is worked out for
  SunDay sun_day_;
  std::optional<SunPath> path_;
  std::optional<DailyToa> daily_toa_;  // daily plans only
  ToaBounds toa_;                      // of day_ of year_
};

}  // namespace mkmta::check
