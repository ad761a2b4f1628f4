#pragma once

// What the data rows say of the site lines: the first year, the time step
// and the missing flag.

#include <optional>
#include <string>
#include <string_view>

#include "answers/draft/met_layout.h"

namespace mkmta::answers {

// The met columns (from 1; 0 for none) of the time parts.
struct TimeColumns {
  int year = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  bool hour_hhmm = false;  // the hour column holds the clock time as hhmm (1330)
};

// Whether the hour column `hour` (from 1), with no minute column, holds the
// clock time as hhmm, as the hour question allows: every value a whole
// number within 0 to 2400 whose last two digits are below 60, and some
// value above 24, which no hour of a day is.
bool hour_is_hhmm(const MetLayout& layout, int hour);

// The year column's value in the first data row, when it is a number.
std::optional<int> first_year(const MetLayout& layout, int year_column);

// A time step as the questionnaire takes it: a value and minutes or hours.
struct TimeStep {
  long value = 0;
  bool in_hours = false;
};

// The most common positive difference between the time stamps of
// consecutive rows (the smaller one on a tie): in hours when a whole number
// of hours, else in minutes. None when no day, hour or minute column is
// known, no two rows step forward, or rows share a stamp as often as the
// most common step (a time column is missing).
std::optional<TimeStep> guess_time_step(const MetLayout& layout, const TimeColumns& columns);

// Whether a column's name names the month (Month, mon): then a day column
// holds the day of the month.
bool names_a_month(std::string_view name);

// Whether `value` is one of the usual missing flags -999, -9999, 9999, -99.
bool is_usual_flag(double value);

// The first of the usual flags -999, -9999, 9999, -99 that some data field
// holds; none when no field holds one.
std::optional<int> guess_missing_flag(const MetLayout& layout);

}  // namespace mkmta::answers
