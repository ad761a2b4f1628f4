#pragma once

// The met file a meta file describes, written from a station file (RAW):
// one names line, then rows of numbers only, comma separated: year, day of
// the year, hour and minute, then the columns of values, in RAW's order.
// A value keeps RAW's digits; a missing marker becomes the one missing
// flag; text columns are not written.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "answers/convert/raw_table.h"
#include "answers/convert/raw_time.h"

namespace mkmta::answers {

// The missing flag MET writes: no value of a column written, as every usual
// missing number is a marker, and it fits the flag's field.
inline constexpr std::string_view kCopyFlag = "-999";

struct MetCopy {
  std::string bytes;
  std::vector<int> written;         // RAW's columns (from 0) written, in order, after the time
  std::vector<std::string> notes;   // what was done, for the answers' remarks
};

// The copy of `table` with the stamps `time`. The columns of values are
// those whose every field is a number or a missing marker, and whose name
// names a parameter, or every one with `keep_columns`. Throws MetRefusal
// when no column is left.
// `missing` holds, by column, a format's own missing value beyond the
// usual markers (none, or fewer entries than columns, where it has none).
MetCopy write_met_copy(const RawTable& table, const RawTime& time, bool keep_columns,
                       std::span<const std::optional<double>> missing = {});

}  // namespace mkmta::answers
