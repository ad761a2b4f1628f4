#pragma once

// How a station file writes the time of its rows, and each row's stamp as
// a met file a meta file describes writes it: year, day of the year, hour
// and minute. Stamps are never shifted: 24:00 stays hour 24 of its day, and
// a zone written in the stamps is kept beside them, for the time offset.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answers/convert/raw_table.h"

namespace mkmta::answers {

struct RowStamp {
  int year = 0;
  int day = 0;  // of the year, from 1
  int hour = 0;
  int minute = 0;
};

struct RawTime {
  std::string how;                  // for the notes: "column 1 'time' (20160101:0010)"
  std::vector<int> columns;         // the columns (from 0) the stamps are read from
  std::optional<int> zone_minutes;  // east of UTC, when every stamp states the same zone
  std::vector<RowStamp> stamps;     // one a data row
};

// The time of the rows, from the first of: a column of dates with times; a
// column of dates and the next of clock times; a column of yyyymmdd
// numbers and the next of hhmm; columns named year, month, day, hour and
// minute; columns named year, day of the year and hour (hhmm allowed); a
// column of dates alone (a daily file), at 00:00.
// Throws MetRefusal, naming the line and column, for a stamp that cannot
// be read or dates whose order (month or day first) nothing settles.
RawTime read_raw_time(const RawTable& table);

}  // namespace mkmta::answers
