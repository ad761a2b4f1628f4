#include "checker/scan/time/sun_scan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "metafile/units_keywords.h"

namespace mkmta::check {
namespace {

const BsrnLimits* limits_of_column(const DeclaredParameter& parameter) {
  if (parameter.line == meta_line::kReflectedSolarColumn) return &bsrn_limits(Shortwave::kReflected);
  switch (parameter.quantity) {
    case Quantity::kGlobalShortwave: return &bsrn_limits(Shortwave::kGlobal);
    case Quantity::kDirectShortwave: return &bsrn_limits(Shortwave::kDirect);
    case Quantity::kDiffuseShortwave: return &bsrn_limits(Shortwave::kDiffuse);
    default: return nullptr;
  }
}

// No limit lies below this (the direct's extremely rare one with the sun
// down), nor does the night value.
constexpr double kNeverBeyond = 10;  // W/m2

int days_in_year(int year) {
  bool leap = year > 0 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return leap ? 366 : 365;
}

}  // namespace

std::optional<SunPlan> make_sun_plan(const DeclaredMet& met, const TimePlan& time,
                                     int fields_needed) {
  constexpr std::int64_t kLongestStep = 3 * 3600;
  constexpr std::int64_t kDay = 24 * 3600;
  if (!met.latitude || std::abs(met.latitude->value) > 90) return std::nullopt;
  if (!time.enabled || time.step_seconds <= 0) return std::nullopt;
  const bool daily = time.step_seconds >= kDay;
  if (!daily) {
    if (!met.longitude || !met.time_offset) return std::nullopt;
    if (!time.has_hour || time.step_seconds > kLongestStep) return std::nullopt;
    if (std::abs(met.longitude->value) > 180 || std::abs(met.time_offset->value) > 14) {
      return std::nullopt;
    }
  }
  SunPlan plan;
  for (const DeclaredParameter& parameter : met.parameters) {
    const BsrnLimits* limits = limits_of_column(parameter);
    if (!limits || parameter.units != units::kWattsPerSquareMeter) continue;
    if (parameter.column < 1 || parameter.column > fields_needed) continue;
    plan.columns.push_back({static_cast<int>(parameter.column - 1), parameter.line,
                            "column " + std::to_string(parameter.column) + " (" +
                                std::string(parameter.keyword) + ")",
                            limits, limits->kind == Shortwave::kDirect});
  }
  if (plan.columns.empty()) return std::nullopt;
  plan.latitude = met.latitude->value;
  plan.daily = daily;
  if (!daily) {
    plan.longitude = met.longitude->value;
    plan.offset_hours = met.time_offset->value;
    plan.offset_text = met.time_offset->text;
  }
  // Whole days for a daily plan; a step of more than a year judges as one.
  plan.step_minutes =
      static_cast<int>(std::min<std::int64_t>(time.step_seconds, 400 * kDay) / 60);
  plan.has_missing_flag = met.missing_flag.has_value();
  plan.missing_flag = met.missing_flag ? met.missing_flag->value : 0.0;
  return plan;
}

void SunCounts::append(const SunCounts& later, std::int64_t base) {
  if (columns.size() < later.columns.size()) columns.resize(later.columns.size());
  for (std::size_t i = 0; i < later.columns.size(); ++i) {
    SunColumnCounts& mine = columns[i];
    const SunColumnCounts& theirs = later.columns[i];
    mine.possible.append(theirs.possible, base);
    mine.rare.append(theirs.rare, base);
    mine.night.append(theirs.night, base);
    mine.daily.append(theirs.daily, base);
    for (int bin = 0; bin < kDayBins; ++bin) {
      mine.sum[bin] += theirs.sum[bin];
      mine.count[bin] += theirs.count[bin];
    }
  }
  for (int bin = 0; bin < kDayBins; ++bin) {
    cos_zenith_sum[bin] += later.cos_zenith_sum[bin];
    rows[bin] += later.rows[bin];
  }
}

SunScanner::SunScanner(const SunPlan& plan) : plan_(plan) {
  if (plan.daily) {
    daily_toa_.emplace(plan.latitude, (plan.step_minutes + 1439) / 1440);
    return;
  }
  const double step = plan.step_minutes;
  for (int bin = 0; bin < kDayBins; ++bin) {
    const double utc = bin * kMinutesPerBin - plan.offset_hours * 60;
    bin_turns_[static_cast<std::size_t>(bin)] = {clock_turn(utc - step), clock_turn(utc + step),
                                                 clock_turn(utc - step / 2)};
  }
}

void SunScanner::start_day(const Stamp& stamp) {
  day_start_ = start_of_day(stamp);
  // The per-day terms at the site's mean solar noon, where they matter most.
  sun_day_ = sun_day(stamp.day, 12 - plan_.longitude / 15, days_in_year(stamp.year));
  path_.emplace(sun_day_, plan_.latitude, plan_.longitude);
  day_sun_.fill(SunAt{});
  tests_.resize(plan_.columns.size());
  for (std::size_t i = 0; i < tests_.size(); ++i) {
    const BsrnLimits& limits = *plan_.columns[i].limits;
    tests_[i] = {limits.physically_possible.test_for(sun_day_.sa), limits.extremely_rare.test_for(sun_day_.sa)};
  }
}

void SunScanner::take_daily(const double* values, const Stamp& stamp, SunCounts& counts) {
  if (stamp.year != year_ || stamp.day != day_) {
    year_ = stamp.year;
    day_ = stamp.day;
    toa_ = daily_toa_->bounds(stamp.year, stamp.day);
  }
  if (std::isnan(toa_.level)) return;
  if (counts.columns.size() < plan_.columns.size()) counts.columns.resize(plan_.columns.size());
  for (std::size_t i = 0; i < plan_.columns.size(); ++i) {
    const SunColumn& column = plan_.columns[i];
    const double value = values[column.field];
    if (std::isnan(value) || (plan_.has_missing_flag && value == plan_.missing_flag)) continue;
    counts.columns[i].daily.note(stamp.line, value, column.facing_sun ? toa_.facing : toa_.level,
                                 column.facing_sun ? toa_.mirrored_facing : toa_.mirrored_level);
  }
}

void SunScanner::take(const double* values, const Stamp& stamp, SunCounts& counts) {
  if (plan_.daily) {
    take_daily(values, stamp, counts);
    return;
  }
  if (start_of_day(stamp) != day_start_) start_day(stamp);
  if (counts.columns.size() < plan_.columns.size()) counts.columns.resize(plan_.columns.size());
  const double utc = stamp.minute_of_day - plan_.offset_hours * 60;
  // A value may stand for the step before its stamp (hour-ending), the step
  // after it (hour-beginning) or the instant itself; the file does not say
  // which. Judged against the highest sun over both steps, no reading of
  // the stamp can make the sun lower than it was, so a real sunrise or
  // sunset hour never raises an alarm; the price is a looser limit there.
  const double step = plan_.step_minutes;
  // Stamps on the half hour recur every day: their sun is worked out once
  // a day.
  const bool on_bin = stamp.minute_of_day % kMinutesPerBin == 0 && stamp.minute_of_day < 1440;
  const int bin = (stamp.minute_of_day / kMinutesPerBin) % kDayBins;
  SunAt& at = on_bin ? day_sun_[bin] : other_sun_;
  // The daily cycle takes the sun at the middle of the step before the
  // stamp, as for hour-ending values, the most common kind: the radiation
  // then peaks with it, and instantaneous or hour-beginning values half a
  // step or a step earlier, less than the lag reported.
  if (on_bin && std::isnan(at.highest)) {
    const BinTurns& turns = bin_turns_[static_cast<std::size_t>(bin)];
    at.highest = path_->highest_cos_zenith(utc - step, utc + step, turns.before, turns.after);
    at.middle = std::max(0.0, path_->cos_zenith(turns.middle));
  } else if (!on_bin) {
    at.highest = path_->highest_cos_zenith(utc - step, utc + step);
    at.middle = std::max(0.0, path_->cos_zenith(utc - step / 2));
  }
  const double highest = at.highest;
  const bool night = highest < -std::sin(kNightSunDegrees * std::numbers::pi / 180);
  counts.cos_zenith_sum[bin] += at.middle;
  ++counts.rows[bin];
  const MuPowers mu(highest);
  // In locals: the sums below are doubles, which the compiler must take
  // to be the plan's flag unless told otherwise.
  const double flag = plan_.has_missing_flag ? plan_.missing_flag : std::numeric_limits<double>::quiet_NaN();
  const std::size_t columns = plan_.columns.size();
  const SunColumn* const planned = plan_.columns.data();
  SunColumnCounts* const column_counts = counts.columns.data();
  for (std::size_t i = 0; i < columns; ++i) {
    const double value = values[planned[i].field];
    if (std::isnan(value) || value == flag) continue;
    SunColumnCounts& mine = column_counts[i];
    mine.sum[bin] += value;
    ++mine.count[bin];
    if (value <= kNeverBeyond) continue;
    const ColumnTests& tests = tests_[i];
    if (tests.possible.exceeded_by(value, mu.at)) {
      mine.possible.note(stamp.line, value);
    } else if (night) {
      // Below the extremely rare limit's offset: night comes first.
      if (value > kNightValue) mine.night.note(stamp.line, value);
    } else if (tests.rare.exceeded_by(value, mu.at)) {
      mine.rare.note(stamp.line, value);
    }
  }
}

}  // namespace mkmta::check
