/*
 * Turns the time columns of a RawTable into one stamp for each data row: year, day of the year,
 * hour and minute. read_raw_time tries four readers in a fixed order and the first that returns
 * true wins. The readers share one RawTime and write to it only once they have settled on their
 * columns, so one that returns false leaves nothing behind for the next. Tests of a column's shape
 * look at every row, so a single odd field rules the column out. Text that cannot be settled as a
 * time ends in a MetRefusal naming the line or the column.
 */
#include "answers/convert/raw_time.h"

#include <algorithm>
#include <cmath>

#include "answers/draft/met_layout.h"
#include "answers/draft/time_guesses.h"
#include "common/escaped.h"
#include "common/lower_case.h"
#include "met/row/line_fields.h"
#include "met/time/written_time.h"
#include "metafile/catalogue.h"
#include "metafile/column_names.h"

namespace mkmta::answers {
namespace {

namespace ml = meta_line;
using met::DayOrder;
using met::WrittenTime;

// Columns count from 0 in the code and from 1 in messages; the name is added only where the table
// has one that is not empty.
std::string column_label(const RawTable& table, int column) {
  std::string label = "column " + std::to_string(column + 1);
  if (!table.names.empty() && !table.names[static_cast<std::size_t>(column)].empty()) {
    label += " " + quoted_for_diagnostic(table.names[static_cast<std::size_t>(column)]);
  }
  return label;
}

std::string line_label(const RawTable& table, std::size_t row) {
  return "line " + std::to_string(table.rows[row] + 1);
}

const std::string& text_at(const RawTable& table, std::size_t row, int column) {
  return table.fields[row][static_cast<std::size_t>(column)];
}

// What a column's texts are as times.
struct TimeColumn {
  bool times = false;  // every field is a date, a date and time, or a clock time
  bool dates = false;  // with a date
  bool clocks = false; // with a clock time
  // Stays month first unless a field gave a leading pair and settle_order had to decide.
  DayOrder order = DayOrder::kMonthFirst;
};

// Whether the values, or failing them the name, settle which of a/b/yyyy
// is the month; throws when nothing does.
DayOrder settle_order(const RawTable& table, int column, int largest_a, int largest_b) {
  // The values come before the name, so they overrule it: with 03/04/2016 and 25/04/2016 in one
  // column, largest_a is 25 and the day comes first whatever the name says.
  if (largest_a > 12) return DayOrder::kDayFirst;
  if (largest_b > 12) return DayOrder::kMonthFirst;
  std::string name = table.names.empty() ? "" : lower_case(table.names[static_cast<std::size_t>(column)]);
  if (name.find("mm/dd") != std::string::npos || name.find("mm.dd") != std::string::npos) return DayOrder::kMonthFirst;
  if (name.find("dd/mm") != std::string::npos || name.find("dd.mm") != std::string::npos) return DayOrder::kDayFirst;
  throw MetRefusal(column_label(table, column) + " holds dates a/b/yyyy with no number above 12: neither "
                   "they nor the column's name tell whether the month or the day comes first; name the "
                   "column 'Date (MM/DD/YYYY)' or 'Date (DD/MM/YYYY)' in the file");
}

// Returns a default TimeColumn, with `times` false, when there is no row, when a field is no time,
// or when fields differ in having a date or a clock. It may also throw, through settle_order, once
// all rows have passed.
TimeColumn time_column(const RawTable& table, int column) {
  TimeColumn found;
  int largest_a = 0, largest_b = 0;
  bool paired = false;
  bool first = true;
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    const std::string& text = text_at(table, row, column);
    std::optional<WrittenTime> time = met::read_written_time(text, DayOrder::kMonthFirst);
    // The order is not known until all rows are seen, so each field may pass under either one; the
    // largest numbers gathered below then settle it for the column.
    if (!time) time = met::read_written_time(text, DayOrder::kDayFirst);
    if (!time) return {};
    if (first) {
      found.dates = time->has_date, found.clocks = time->has_clock;
      first = false;
    } else if (found.dates != time->has_date || found.clocks != time->has_clock) {
      return {};
    }
    if (std::optional<met::LeadingPair> pair = met::leading_pair(text)) {
      paired = true;
      largest_a = std::max(largest_a, pair->a);
      largest_b = std::max(largest_b, pair->b);
    }
  }
  if (first) return {};
  // With both numbers above 12 somewhere, as in 25/01/2016 and 01/25/2016, no single order reads
  // every row, so the column is not taken as times.
  if (paired && largest_a > 12 && largest_b > 12) return {};
  found.times = true;
  if (paired) found.order = settle_order(table, column, largest_a, largest_b);
  return found;
}

// A column of whole numbers hhmm: 0 to 2400, minutes below 60.
bool is_hhmm_column(const RawTable& table, int column) {
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    double value = met::met_number(text_at(table, row, column));
    // Written as a negated range so that NaN, which fails every comparison, is turned away too.
    // 1259 passes; 1260 fails, as its last two digits are 60; 2400 passes as the end of a day.
    if (!(value >= 0 && value <= 2400) || value != std::floor(value) || std::fmod(value, 100) >= 60) return false;
  }
  return !table.rows.empty();
}

// A column of yyyymmdd numbers, years 1800 to 2200.
bool is_compact_date_column(const RawTable& table, int column) {
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    const std::string& text = text_at(table, row, column);
    std::optional<WrittenTime> time = met::read_written_time(text, DayOrder::kMonthFirst);
    // The length test keeps out dates written with separators, such as 2016-01-31, which the
    // reader of written times also accepts.
    if (text.size() != 8 || !time || time->year < 1800 || time->year > 2200) return false;
  }
  return !table.rows.empty();
}

// The hour is copied as it stands: a clock of 2400 gives hour 24 of the same day, not hour 0 of
// the next.
RowStamp stamp_of(const WrittenTime& date, int hour, int minute) {
  return {date.year, met::day_of_year(date.year, date.month, date.day), hour, minute};
}

// For columns already found to hold times: it reads a field again with the order settled for the
// whole column, and throws rather than return an empty time.
WrittenTime read_or_refuse(const RawTable& table, std::size_t row, int column, DayOrder order) {
  std::optional<WrittenTime> time = met::read_written_time(text_at(table, row, column), order);
  if (!time) {
    throw MetRefusal(line_label(table, row) + ", " + column_label(table, column) + ": " +
                     quoted_for_diagnostic(text_at(table, row, column)) + " is no date or time");
  }
  return *time;
}

// The zone every stamp states, if they all state the same one.
void take_zone(RawTime& time, const std::vector<std::optional<int>>& zones) {
  // A first stamp without a zone ends it here. A later stamp without one differs from the first
  // and fails the comparison below, so zone_minutes is then left as it was.
  if (zones.empty() || !zones.front()) return;
  if (std::all_of(zones.begin(), zones.end(), [&](const std::optional<int>& z) { return z == zones.front(); })) {
    time.zone_minutes = zones.front();
  }
}

std::string example(const RawTable& table, int column) {
  return quoted_for_diagnostic(text_at(table, 0, column));
}

// Stamps from a column of dates with times, or of dates and the next of
// clock times.
bool from_written_times(const RawTable& table, RawTime& time) {
  for (int column = 0; column < table.width; ++column) {
    TimeColumn written = time_column(table, column);
    if (!written.times || !written.dates) continue;
    // Only the column directly to the right can supply the clock; a date in the last column gets
    // an empty TimeColumn, which fails the test below.
    TimeColumn clock = column + 1 < table.width ? time_column(table, column + 1) : TimeColumn{};
    const bool with_clock = written.clocks || (clock.times && clock.clocks && !clock.dates);
    if (!with_clock) continue;
    std::vector<std::optional<int>> zones;
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
      WrittenTime date = read_or_refuse(table, row, column, written.order);
      // The clock field holds no date, so the order passed for it has no bearing. The zone is
      // taken from the same field as the clock.
      WrittenTime at = written.clocks ? date : read_or_refuse(table, row, column + 1, DayOrder::kMonthFirst);
      time.stamps.push_back(stamp_of(date, at.hour, at.minute));
      zones.push_back(at.zone_minutes);
    }
    time.columns = {column};
    time.how = column_label(table, column) + " (" + example(table, column) + ")";
    if (!written.clocks) {
      time.columns.push_back(column + 1);
      time.how += " and " + column_label(table, column + 1) + " (" + example(table, column + 1) + ")";
    }
    take_zone(time, zones);
    return true;
  }
  return false;
}

// Stamps from the first column of dates alone (a daily file), at 00:00.
bool from_dates_alone(const RawTable& table, RawTime& time) {
  int dates_alone = -1;
  DayOrder order = DayOrder::kMonthFirst;
  // The loop stops at the first match, so later columns of dates are neither used nor listed in
  // time.columns.
  for (int column = 0; column < table.width && dates_alone < 0; ++column) {
    TimeColumn written = time_column(table, column);
    if (written.times && written.dates && !written.clocks) dates_alone = column, order = written.order;
  }
  if (dates_alone < 0) return false;
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    time.stamps.push_back(stamp_of(read_or_refuse(table, row, dates_alone, order), 0, 0));
  }
  time.columns = {dates_alone};
  time.how = column_label(table, dates_alone) + " (" + example(table, dates_alone) + "), dates without a time of "
             "day, at 00:00";
  return true;
}

// Stamps from a column of yyyymmdd numbers and the next of hhmm (USCRN
// writes UTC first, then local standard time: the first pair is taken,
// and a second gives the zone of the other).
bool from_compact_dates(const RawTable& table, RawTime& time) {
  std::vector<int> pairs;
  for (int column = 0; column + 1 < table.width; ++column) {
    // The increment steps over the clock column just paired, so it cannot start a pair itself. For
    // USCRN, dates in columns 1 and 3 with clocks in 2 and 4 give the pairs {1, 3}.
    if (is_compact_date_column(table, column) && is_hhmm_column(table, column + 1)) pairs.push_back(column++);
  }
  if (pairs.empty()) return false;
  const int column = pairs.front();
  // Gives the date and the undivided hhmm number of one row; the caller splits it, so 1435 becomes
  // hour 14 and minute 35.
  auto minutes_at = [&](std::size_t row, int date_column) {
    WrittenTime date = read_or_refuse(table, row, date_column, DayOrder::kMonthFirst);
    auto hhmm = static_cast<int>(met::met_number(text_at(table, row, date_column + 1)));
    return std::pair{date, hhmm};
  };
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    auto [date, hhmm] = minutes_at(row, column);
    time.stamps.push_back(stamp_of(date, hhmm / 100, hhmm % 100));
  }
  time.columns = {column, column + 1};
  time.how = column_label(table, column) + " (" + example(table, column) + ") and " +
             column_label(table, column + 1) + " (hhmm, " + example(table, column + 1) + ")";
  // Later pairs add their columns to time.columns but no stamps, which come from the first pair
  // alone.
  for (std::size_t other = 1; other < pairs.size(); ++other) {
    time.columns.push_back(pairs[other]);
    time.columns.push_back(pairs[other] + 1);
  }
  return true;
}

// The index of the first column whose name passes the test, or -1 when none does or the table has
// no names. The test is a plain function pointer, hence the small functions below.
int named(const RawTable& table, bool (*names)(std::string_view)) {
  for (std::size_t i = 0; i < table.names.size(); ++i) {
    if (names(table.names[i])) return static_cast<int>(i);
  }
  return -1;
}

bool names_line(std::string_view name, int line) { return read_column_name(name).line == line; }
bool names_year(std::string_view name) { return names_line(name, ml::kYearColumn); }
bool names_day(std::string_view name) { return names_line(name, ml::kDayColumn); }
bool names_hour(std::string_view name) { return names_line(name, ml::kHourColumn); }
bool names_minute(std::string_view name) { return names_line(name, ml::kMinuteColumn); }

// A clock column named by its zone, as MIDC names its hhmm column MST.
struct ZoneName {
  std::string_view name;
  int minutes;  // east of UTC
};
// Offsets are hours times 60, negative west of UTC: mst is 7 hours behind, so -420. Entries must
// be in lower case, as zone_named lowers the column's name before comparing.
constexpr ZoneName kZoneNames[] = {{"utc", 0},    {"gmt", 0},    {"ast", -240}, {"est", -300}, {"cst", -360},
                                   {"mst", -420}, {"pst", -480}, {"akst", -540}, {"hst", -600}};

// The whole name must match: "MST" is found, "MST (hhmm)" is not.
const ZoneName* zone_named(std::string_view name) {
  const std::string word = lower_case(name);
  for (const ZoneName& zone : kZoneNames) {
    if (word == zone.name) return &zone;
  }
  return nullptr;
}

// The column named by a zone that holds hhmm, or -1.
int zone_clock_column(const RawTable& table, std::optional<int>& zone) {
  // The name alone is not enough: the values must also read as hhmm. `zone` is set only when a
  // column is returned.
  for (std::size_t i = 0; i < table.names.size(); ++i) {
    const ZoneName* found = zone_named(table.names[i]);
    if (!found || !is_hhmm_column(table, static_cast<int>(i))) continue;
    zone = found->minutes;
    return static_cast<int>(i);
  }
  return -1;
}

// Stamps from columns named year, month, day (of the month), hour and
// minute, or year, day of the year and hour (or a clock named by its zone).
bool from_named_columns(const RawTable& table, RawTime& time) {
  const int year = named(table, names_year), month = named(table, names_a_month),
            minute = named(table, names_minute);
  int day = named(table, names_day);
  int hour = named(table, names_hour);
  // With a month column, the day is the day of the month that follows it
  // (SOLRAD writes the day of the year before both).
  if (month >= 0) {
    for (int column = month + 1; column < static_cast<int>(table.names.size()); ++column) {
      if (names_day(table.names[static_cast<std::size_t>(column)])) {
        day = column;
        break;
      }
    }
  }
  // Month may be absent, and the day is then taken as the day of the year. This return comes
  // before anything is written to `time`, so the next reader starts clean.
  if (year < 0 || day < 0) return false;
  bool zone_clock = false;
  if (hour < 0 && minute < 0) {
    hour = zone_clock_column(table, time.zone_minutes);
    zone_clock = hour >= 0;
  }
  // Hours 0 to 23 also pass the hhmm test, so a named hour column counts as hhmm only if some
  // value exceeds 24: 100, 200 and so on to 2400 do, while 1 to 24 stay plain hours.
  const bool hhmm = zone_clock || (hour >= 0 && minute < 0 && month < 0 && is_hhmm_column(table, hour) &&
                    std::any_of(table.fields.begin(), table.fields.end(), [&](const std::vector<std::string>& f) {
                      return met::met_number(f[static_cast<std::size_t>(hour)]) > 24;
                    }));
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    auto part = [&](int column) {
      // An absent column counts as 0, so a file with only year and day is stamped at 00:00.
      if (column < 0) return 0;
      double value = met::met_number(text_at(table, row, column));
      // NaN never equals its own floor, so it is refused along with fractions; the size limit
      // keeps the cast to int within range.
      if (value != std::floor(value) || std::fabs(value) > 1e6) {
        throw MetRefusal(line_label(table, row) + ", " + column_label(table, column) + ": " +
                         quoted_for_diagnostic(text_at(table, row, column)) + " is no whole number of a time stamp");
      }
      return static_cast<int>(value);
    };
    RowStamp stamp{part(year), part(day), part(hour), part(minute)};
    if (month >= 0) {
      // Until here stamp.day holds the day of the month. It is replaced by the day of the year,
      // where 0 means that the three parts form no date.
      stamp.day = met::day_of_year(stamp.year, part(month), stamp.day);
      if (stamp.day == 0) {
        throw MetRefusal(line_label(table, row) + ": year, month and day are no date");
      }
    }
    // The minute must be taken first, as the division overwrites the hour: 1435 gives minute 35,
    // then hour 14.
    if (hhmm) stamp.minute = stamp.hour % 100, stamp.hour /= 100;
    time.stamps.push_back(stamp);
  }
  time.columns = {year, day};
  time.how = column_label(table, year);
  for (int column : {month, day, hour, minute}) {
    if (column < 0) continue;
    // The day is already in the list from above, so it is skipped here but still named in the
    // description.
    if (column != day) time.columns.push_back(column);
    time.how += ", " + column_label(table, column);
  }
  return true;
}

}  // namespace

RawTime read_raw_time(const RawTable& table) {
  RawTime time;
  // The order matters: dates alone come last because that reader puts every row at 00:00, and
  // would lose the time of day of a file whose clock one of the other readers can find.
  if (from_written_times(table, time) || from_compact_dates(table, time) || from_named_columns(table, time) ||
      from_dates_alone(table, time)) {
    return time;
  }
  throw MetRefusal("no time stamp found: no column of dates (2016-01-31, 01/31/2016, 20160131), and no "
                   "columns named year, month, day, hour and minute");
}

}  // namespace mkmta::answers
