/*
 * Places ticks and words their labels. For the x axis, x_ticks hands over to time_ticks or
 * row_ticks; time_ticks builds lists of ticks from fine to coarse steps and takes the first that
 * is short enough, while row_ticks borrows its step from nice_scale, the same search that serves
 * value axes. Calendar work runs on serial day numbers, so adding days or crossing a year is plain
 * integer arithmetic. Positions come out in bins from the axis' start, and the drawing code
 * multiplies them by a bin's pixels.
 */
#include "checker/report/html/svg/axis_ticks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "checker/report/html/svg/svg_writer.h"

namespace mkmta::check::html {
namespace {

constexpr std::int64_t kDay = 1440;  // minutes

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t serial_of(int year, int month, int day) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the very end, where it shifts no other month.
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  // Integer division truncates toward 0; taking 399 off a negative year first makes it round down,
  // so year_of_era stays within 0 to 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t year_of_era = y - era * 400;
  // March 1st is day 0. The fraction 153/5 reproduces the 31 and 30 day pattern: for June, month
  // index 3, (153 * 3 + 2) / 5 = 92 = 31 + 30 + 31.
  const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // 146097 days make 400 years. Check with 1970-01-01: y = 1969, era 4, year_of_era 369,
  // day_of_year 306, day_of_era 135080; 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + day_of_era - 719468;
}

// The inverse of serial_of, through the same years from March; a change to one must be matched in
// the other.
Date civil_of(std::int64_t serial) {
  const std::int64_t z = serial + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t day_of_era = z - era * 146097;
  // The corrections take out the leap days before dividing by 365; without them the last days of
  // later years would be counted into the next one.
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t mp = (5 * day_of_year + 2) / 153;
  const int day = static_cast<int>(day_of_year - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Months 10 and 11 from March are January and February, which lie in the following civil year.
  const int year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

// Counts from the first of the month to the first of the next, so leap years need no rule of their
// own; December looks to January of the next year.
int days_in_month(int year, int month) {
  const int next_year = month == 12 ? year + 1 : year;
  const int next_month = month == 12 ? 1 : month + 1;
  return static_cast<int>(serial_of(next_year, next_month, 1) - serial_of(year, month, 1));
}

std::string clock_text(std::int64_t minutes) {
  // The second modulo brings negative minutes into the day: -30 becomes 1410, "23:30".
  const std::int64_t in_day = ((minutes % kDay) + kDay) % kDay;
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(in_day / 60),
                static_cast<int>(in_day % 60));
  return text;
}

// Rounds down where `/` rounds toward 0: -30 minutes by 1440 is day -1, not day 0. Callers add b -
// 1 to `a` first to round up instead.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The time axis in minutes after 00:00 of its origin day.
struct TimeSpan {
  // Only a reference: a TimeSpan must not outlive the axis it was made from.
  const PlotAxis& axis;
  std::int64_t start() const { return axis.origin_minutes; }
  std::int64_t end() const { return axis.origin_minutes + axis.bins * axis.width; }
  double at(std::int64_t minutes) const {
    return static_cast<double>(minutes - axis.origin_minutes) / static_cast<double>(axis.width);
  }
  bool has_year() const { return axis.origin_year != 0; }
  // The serial day of the origin day; without a year, its day number.
  std::int64_t origin_serial() const {
    // Without a year the serial is a bare day number that civil_of would misread as a date, so
    // both day_label and time_ticks branch on has_year.
    return has_year() ? serial_of(axis.origin_year, 1, 1) + axis.origin_day - 1 : axis.origin_day;
  }
  std::string day_label(std::int64_t serial) const {
    return has_year() ? date_text(civil_of(serial)) : "day " + std::to_string(serial);
  }
  // The minute after the origin day's 00:00 of a serial day's 00:00.
  std::int64_t minutes_of(std::int64_t serial) const { return (serial - origin_serial()) * kDay; }
};

// Ticks every `step` minutes from midnight: times of day, the date beneath
// the first one and wherever the day changes.
std::vector<XTick> clock_ticks(const TimeSpan& span, std::int64_t step) {
  std::vector<XTick> ticks;
  std::optional<std::int64_t> last_day;
  // Starts at the first multiple of `step` at or after the start: 50 by 60 gives 109 / 60 = 1,
  // minute 60, and a start of 60 stays at 60. The end itself may carry a tick.
  for (std::int64_t m = floor_div(span.start() + step - 1, step) * step; m <= span.end(); m += step) {
    const std::int64_t serial = span.origin_serial() + floor_div(m, kDay);
    XTick tick{span.at(m), clock_text(m), ""};
    // An empty optional differs from any day, so the first tick gets its date without a special
    // case.
    if (last_day != serial) tick.sublabel = span.day_label(serial);
    last_day = serial;
    ticks.push_back(std::move(tick));
  }
  return ticks;
}

// Ticks at midnights of the days that `keep` accepts.
template <typename Keep>
std::vector<XTick> day_ticks(const TimeSpan& span, Keep keep) {
  std::vector<XTick> ticks;
  // Rounded up here and down for `last`, so both midnights lie within the axis; a span without a
  // midnight gives no ticks.
  const std::int64_t first = span.origin_serial() + floor_div(span.start() + kDay - 1, kDay);
  const std::int64_t last = span.origin_serial() + floor_div(span.end(), kDay);
  for (std::int64_t serial = first; serial <= last; ++serial) {
    if (keep(serial)) ticks.push_back({span.at(span.minutes_of(serial)), span.day_label(serial), ""});
  }
  return ticks;
}

std::vector<XTick> time_ticks(const PlotAxis& axis, int max_ticks) {
  const TimeSpan span{axis};
  std::vector<std::vector<XTick>> candidates;  // from the finest
  const std::int64_t length = span.end() - span.start();
  for (std::int64_t step : {1, 2, 5, 10, 15, 30, 60, 120, 180, 360, 720}) {
    // A rough bound that spares building lists far too long; the exact count is checked at the
    // end. Two days from midnight with max_ticks 8: step 60 (48 > 32) is not built, 120, 180 and
    // 360 give 25, 17 and 9 ticks, and 720 gives 5 and is taken.
    if (length / step <= 4 * max_ticks) candidates.push_back(clock_ticks(span, step));
  }
  // Long spans do not need every day walked for each coarse step.
  const bool short_enough = length / kDay <= 400 * max_ticks;
  if (span.has_year()) {
    for (int step : {1, 2, 5, 10}) {
      if (!short_enough) break;
      candidates.push_back(day_ticks(span, [step](std::int64_t serial) {
        const Date date = civil_of(serial);
        // Counts from the 1st of each month and drops a day too near the next 1st: by 10, days 1,
        // 11 and 21 stay, while 31 exceeds 31 - 5 and would crowd the following label.
        return (date.day - 1) % step == 0 && date.day <= days_in_month(date.year, date.month) - step / 2;
      }));
    }
    for (int step : {1, 2, 3, 6}) {
      if (length / kDay > 31 * step * 4 * max_ticks) continue;
      candidates.push_back(day_ticks(span, [step](std::int64_t serial) {
        const Date date = civil_of(serial);
        return date.day == 1 && (date.month - 1) % step == 0;
      }));
    }
    for (int step : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
      if (length / kDay > 366LL * step * 4 * max_ticks) continue;
      std::vector<XTick> ticks;
      const int first_year = civil_of(span.origin_serial() + floor_div(span.start(), kDay)).year;
      const int last_year = civil_of(span.origin_serial() + floor_div(span.end(), kDay)).year;
      for (int year = first_year; year <= last_year; ++year) {
        const std::int64_t minutes = span.minutes_of(serial_of(year, 1, 1));
        // January 1st of the first year often lies before the axis' start, hence the check on both
        // ends.
        if (year % step == 0 && minutes >= span.start() && minutes <= span.end()) {
          ticks.push_back({span.at(minutes), std::to_string(year), ""});
        }
      }
      candidates.push_back(std::move(ticks));
    }
  } else {
    // Without a year there are no months to align to, so ticks fall on multiples of the day
    // number, such as 150 and 160.
    for (std::int64_t step : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000}) {
      if (length / kDay > step * 4 * max_ticks) continue;
      candidates.push_back(day_ticks(span, [step](std::int64_t day) { return day % step == 0; }));
    }
  }
  for (std::vector<XTick>& ticks : candidates) {
    // The lists run from fine to coarse, so the first that fits is the most detailed; reordering
    // the loops above would change the choice.
    if (std::ssize(ticks) <= max_ticks) return std::move(ticks);
  }
  return candidates.empty() ? std::vector<XTick>{} : std::move(candidates.back());
}

std::vector<XTick> row_ticks(const PlotAxis& axis, int max_ticks) {
  const double first = static_cast<double>(axis.first_row);
  const double last = first + static_cast<double>(axis.bins * axis.width) - 1;
  if (last <= first) return {{0, std::to_string(axis.first_row), ""}};
  // nice_scale counts ticks that enclose the range, and the outer ones can fall outside the rows
  // and are not drawn, hence two more. Rows 1 to 1000 with max_ticks 8 get step 200 and ticks at
  // 200, 400, ... 1000.
  const NiceScale scale = nice_scale(first, last, max_ticks + 2);
  // Rows are whole: for rows 1 to 3 the scale may offer 0.5, which would repeat labels.
  const double step = std::max(1.0, scale.step);
  std::vector<XTick> ticks;
  for (double row = std::ceil(first / step) * step; row <= last; row += step) {
    ticks.push_back({(row - first) / static_cast<double>(axis.width), fixed(row, 0), ""});
  }
  return ticks;
}

}  // namespace

NiceScale nice_scale(double low, double high, int max_ticks) {
  NiceScale scale;
  // Written as a negation so that NaN is caught too; the result is then the default 0 to 1 scale
  // with an empty tick list.
  if (!(low < high) || !std::isfinite(low) || !std::isfinite(high)) return scale;
  max_ticks = std::max(max_ticks, 3);  // two steps always cover the range
  const double range = high - low;
  // Begins two powers of ten below the range, where steps are far too fine, and grows through 1,
  // 2, 5, 10. For 0 to 37 and 6 ticks, step 5 needs 9 ticks and 10 needs 5, so the scale is 0 to
  // 40.
  double power = std::pow(10.0, std::floor(std::log10(range)) - 2);
  for (;; power *= 10) {
    for (double mantissa : {1.0, 2.0, 5.0}) {
      const double step = mantissa * power;
      // Forgive the last bit of a division, so 1.1 by 0.1 ends at 1.1.
      const double first = std::floor(low / step + 1e-9);
      const double last = std::ceil(high / step - 1e-9);
      if (last - first + 1 > max_ticks) continue;
      scale.step = step;
      scale.low = first * step;
      scale.high = last * step;
      // Multiplies instead of adding up steps, so rounding errors do not pile up along the axis.
      for (double i = first; i <= last; ++i) scale.ticks.push_back(i * step);
      return scale;
    }
  }
}

std::string tick_label(double value, double step) {
  if (std::abs(value) >= 1e7) return shortest(value);
  // Step 0.05 has log10 -1.3, floor -2, so two decimals; step 20 gives a negative count, raised to
  // 0. The small addend keeps a logarithm just under a whole number from costing an extra decimal.
  const int decimals = step > 0 ? std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9))) : 0;
  return fixed(value, decimals);
}

std::vector<XTick> x_ticks(const PlotAxis& axis, int max_ticks) {
  // The code below divides by the width and assumes at least one bin, so an empty axis ends here.
  if (axis.bins <= 0 || axis.width <= 0 || max_ticks <= 0) return {};
  return axis.kind == PlotAxis::Kind::kTime ? time_ticks(axis, max_ticks) : row_ticks(axis, max_ticks);
}

// Days past the year's end carry over by themselves: day 366 of 1989 is 1990-01-01.
Date date_of(int year, std::int64_t day_of_year) {
  return civil_of(serial_of(year, 1, 1) + day_of_year - 1);
}

std::string date_text(const Date& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace mkmta::check::html
