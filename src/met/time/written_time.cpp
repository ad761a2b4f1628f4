/*
 * Reads a date, a clock time or both from text by moving one Cursor from front to back.
 * read_written_time picks the form from the leading digits and what follows them, and the readers
 * then fill one WrittenTime in turn: date, clock, zone. A reader that fails may leave the cursor
 * moved and fields half set, so its caller gives up the whole text. Text left over at the end is
 * refused, except in leading_pair, which looks no further than the year.
 */
#include "met/time/written_time.h"

#include "met/time/time_stamps.h"

namespace mkmta::met {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The text read from the front.
struct Cursor {
  std::string_view text;
  std::size_t at = 0;

  bool done() const { return at == text.size(); }
  // The zero character given past the end is neither a digit nor a separator, so loops and tests
  // stop there without a length check.
  char peek(std::size_t ahead = 0) const { return at + ahead < text.size() ? text[at + ahead] : '\0'; }
  bool take(char c) {
    if (peek() != c) return false;
    ++at;
    return true;
  }
  // The digits here, as a number: how many there are, 0 when none.
  int digits(int& value) {
    value = 0;
    int count = 0;
    // Nine digits at most, since 999999999 fits an int; a longer run is left partly unread.
    for (; is_digit(peek()) && count < 9; ++at, ++count) value = value * 10 + (peek() - '0');
    return count;
  }
  // Exactly `count` digits.
  bool exact(int count, int& value) {
    value = 0;
    for (int i = 0; i < count; ++i, ++at) {
      if (!is_digit(peek())) return false;
      value = value * 10 + (peek() - '0');
    }
    return true;
  }
};

int days_in_month(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && stamp_rules::is_leap(year) ? 29 : kDays[month - 1];
}

bool real_date(int year, int month, int day) {
  // The month is checked before days_in_month uses it as an index.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= days_in_month(year, month);
}

// 24:00 is the end of the day; no later time of hour 24.
bool real_clock(int hour, int minute, double second) {
  if (hour == 24) return minute == 0 && second == 0;
  // Below 61 rather than 60 lets a leap second, 23:59:60, through.
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 61;
}

// [H]H:MM[:SS[.fraction]]
bool read_clock(Cursor& c, WrittenTime& time) {
  int hour = 0, minute = 0, count = c.digits(hour);
  if (count < 1 || count > 2 || !c.take(':') || !c.exact(2, minute)) return false;
  double second = 0;
  if (c.take(':')) {
    int whole = 0;
    if (!c.exact(2, whole)) return false;
    second = whole;
    if (c.take('.')) {
      double scale = 0.1;
      if (!is_digit(c.peek())) return false;
      for (; is_digit(c.peek()); ++c.at, scale /= 10) second += (c.peek() - '0') * scale;
    }
  }
  time.hour = hour, time.minute = minute, time.second = second;
  time.has_clock = true;
  return real_clock(hour, minute, second);
}

// Z, or +hh:mm, +hhmm, +hh (or -), at the end of a clock time.
bool read_zone(Cursor& c, WrittenTime& time) {
  // With no zone written, zone_minutes stays empty, which differs from the 0 that Z gives.
  if (c.done()) return true;
  if (c.take('Z')) {
    time.zone_minutes = 0;
    return true;
  }
  const char sign = c.peek();
  if (sign != '+' && sign != '-') return false;
  ++c.at;
  int hours = 0, minutes = 0;
  if (!c.exact(2, hours)) return false;
  // After a colon the minutes are required; without one they may be left out, so +05 and +0530
  // pass and +05: does not.
  if (c.take(':') ? !c.exact(2, minutes) : (is_digit(c.peek()) && !c.exact(2, minutes))) return false;
  if (hours > 14 || minutes > 59) return false;
  time.zone_minutes = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
  return true;
}

// yyyymmdd, then nothing, HHMM, HHMMSS or :HHMM.
bool read_compact(Cursor& c, WrittenTime& time) {
  if (!c.exact(4, time.year) || !c.exact(2, time.month) || !c.exact(2, time.day)) return false;
  time.has_date = true;
  if (c.done()) return true;
  c.take(':');
  int hour = 0, minute = 0, second = 0;
  if (!c.exact(2, hour) || !c.exact(2, minute)) return false;
  // Seconds are optional, but whatever follows the minutes must be exactly two digits; no zone is
  // read in this form.
  if (!c.done() && !c.exact(2, second)) return false;
  time.hour = hour, time.minute = minute, time.second = second;
  time.has_clock = true;
  return c.done() && real_clock(hour, minute, second);
}

// yyyy-mm-dd, yyyy/mm/dd, a/b/yyyy or a.b.yyyy.
bool read_date(Cursor& c, WrittenTime& time, DayOrder order) {
  int first = 0;
  const int count = c.digits(first);
  const char separator = c.peek();
  if (separator != '-' && separator != '/' && separator != '.') return false;
  ++c.at;
  int second = 0, third = 0;
  int second_count = c.digits(second);
  if (second_count < 1 || second_count > 2 || !c.take(separator)) return false;
  // Four leading digits are a year and go with - or /, one or two go with / or a dot, so
  // 2014.04.11 and 11-04-2014 are refused.
  if (count == 4 && separator != '.') {
    int third_count = c.digits(third);
    if (third_count < 1 || third_count > 2) return false;
    time.year = first, time.month = second, time.day = third;
  } else if ((count == 1 || count == 2) && separator != '-') {
    if (!c.exact(4, third) || is_digit(c.peek())) return false;
    time.year = third;
    // 04/11/2014 is 11 April month first, 4 November day first. The other order is not tried:
    // 13/04/2014 read month first gives month 13, which real_date refuses.
    time.month = order == DayOrder::kMonthFirst ? first : second;
    time.day = order == DayOrder::kMonthFirst ? second : first;
  } else {
    return false;
  }
  time.has_date = true;
  return true;
}

}  // namespace

std::optional<WrittenTime> read_written_time(std::string_view text, DayOrder order) {
  WrittenTime time;
  Cursor c{text};
  // A clock time alone: digits, then ':'.
  if (is_digit(c.peek()) && (c.peek(1) == ':' || (is_digit(c.peek(1)) && c.peek(2) == ':'))) {
    if (!read_clock(c, time) || !read_zone(c, time) || !c.done()) return std::nullopt;
    return time;
  }
  // Peeking counts the digits without moving the cursor, so the reader chosen next still starts at
  // the front.
  std::size_t run = 0;
  while (is_digit(c.peek(run))) ++run;
  if (run == 8 || run == 12 || run == 14) {
    if (!read_compact(c, time) || !real_date(time.year, time.month, time.day)) return std::nullopt;
    return time;
  }
  if (!read_date(c, time, order) || !real_date(time.year, time.month, time.day)) return std::nullopt;
  if (c.done()) return time;
  // The clock after a 'T' or blanks.
  if (!c.take('T')) {
    if (c.peek() != ' ') return std::nullopt;
    while (c.take(' ')) {
    }
  }
  // Once a T or blank is taken a clock must follow, so a date with trailing blanks is refused.
  if (!read_clock(c, time) || !read_zone(c, time) || !c.done()) return std::nullopt;
  return time;
}

// Nothing is checked against the calendar and text after the year is ignored: 25/13/2014 gives 25
// and 13.
std::optional<LeadingPair> leading_pair(std::string_view text) {
  Cursor c{text};
  LeadingPair pair;
  const int count = c.digits(pair.a);
  const char separator = c.peek();
  if (count < 1 || count > 2 || (separator != '/' && separator != '.')) return std::nullopt;
  ++c.at;
  const int second = c.digits(pair.b);
  if (second < 1 || second > 2 || !c.take(separator)) return std::nullopt;
  int year = 0;
  if (!c.exact(4, year)) return std::nullopt;
  return pair;
}

int day_of_year(int year, int month, int day) {
  if (!real_date(year, month, day)) return 0;
  int days = day;
  // The whole months before are added to the day: 1 March 2001 is 1 + 31 + 28 = 60.
  for (int m = 1; m < month; ++m) days += days_in_month(year, m);
  return days;
}

}  // namespace mkmta::met
