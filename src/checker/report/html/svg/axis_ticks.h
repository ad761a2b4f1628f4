#pragma once

// Where the ticks of a plot's axes go and what they read: "nice" values
// (1, 2 or 5 times a power of ten) on the value axis, dates, days, times
// of day or data rows on the x axis. Pure functions, no drawing.

#include <cstdint>
#include <string>
#include <vector>

#include "checker/report/html/report_page.h"

namespace mkmta::check::html {

// A value axis: [low, high] widened to whole steps, and its ticks.
struct NiceScale {
  double low = 0, high = 1, step = 1;
  std::vector<double> ticks;  // low, low + step, ..., high
};

// The smallest step of 1, 2 or 5 times a power of ten whose ticks, from
// the step at or below `low` to the one at or above `high`, number at most
// `max_ticks`. low < high, both finite.
NiceScale nice_scale(double low, double high, int max_ticks = 6);

// A tick value with as many decimals as its step needs: 0.25 by 0.05 gives
// "0.25", 20 by 10 gives "20"; from ten million on, "2e+07".
std::string tick_label(double value, double step);

struct XTick {
  double at = 0;          // in bins from the axis' start
  std::string label;      // "06:00", "1989-06-01", "day 152", "1990", "1200"
  std::string sublabel;   // under a time of day: the date, where it changes; else ""
};

// The ticks of the page's x axis, at most `max_ticks`, inside the axis.
std::vector<XTick> x_ticks(const PlotAxis& axis, int max_ticks);

// A calendar date of a year and its day, 1 = January 1st; day may run past
// the year's end into the next years.
struct Date {
  int year = 0, month = 1, day = 1;
};
Date date_of(int year, std::int64_t day_of_year);

// "1989-06-01"
std::string date_text(const Date& date);

}  // namespace mkmta::check::html
