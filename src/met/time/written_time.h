#pragma once

// Dates and clock times as station files write them in text, read into a
// calendar date and a time of day:
//
//   2014-04-11, 2014-04-11T13:30, 2014-04-11 13:30:00.5Z, ...+01:00   ISO 8601
//   04/11/2014 13:30, 11.04.2014, 2014/04/11                          slashed, dotted
//   20140411, 201404111330, 20140411133000, 20140411:1330             compact
//   13:30, 13:30:15, 24:00                                           a clock time alone
//
// A date a/b/yyyy or a.b.yyyy is month first or day first as the caller
// settles for the whole column (DayOrder). An hour 24:00 stays hour 24 of
// its day, as the file meant: the end of that day. Nothing is shifted: a
// zone written in the text is kept beside the time.

#include <optional>
#include <string_view>

namespace mkmta::met {

// Which of a and b is the month in a date a/b/yyyy or a.b.yyyy.
enum class DayOrder { kMonthFirst, kDayFirst };

struct WrittenTime {
  int year = 0, month = 0, day = 0;  // 0: no date written
  int hour = 0, minute = 0;
  double second = 0;
  bool has_date = false;
  bool has_clock = false;
  std::optional<int> zone_minutes;  // east of UTC, where the text states a zone
};

// The date, with or without a clock time and a zone, or the clock time
// alone, that is the whole of `text`; nullopt when the text is none of
// the forms above or names no real date or time.
std::optional<WrittenTime> read_written_time(std::string_view text, DayOrder order);

// The two leading numbers of a date a/b/yyyy or a.b.yyyy, whose order the
// caller settles over a column (one above 12 is the day); nullopt for any
// other text.
struct LeadingPair {
  int a = 0, b = 0;
};
std::optional<LeadingPair> leading_pair(std::string_view text);

// The day of the year of a date, from 1; 0 when it is no date.
int day_of_year(int year, int month, int day);

}  // namespace mkmta::met
