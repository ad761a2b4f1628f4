#pragma once

// Station file formats told by their own marks, for what a file of theirs
// does not say in its own lines: the names of columns it writes without a
// names line, the site its header states in its own layout, the zone of its
// stamps, and missing values of its own. Any other file takes the generic
// path alone.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "answers/convert/raw_table.h"
#include "answers/convert/stated_site.h"

namespace mkmta::answers {

// A column of a format that writes no names line: its documented name,
// with the units a question takes where the documentation states them, and
// the value that marks it missing, if it has one of its own.
struct FormatColumn {
  std::string_view name;
  std::optional<double> missing = std::nullopt;
};

// A network's code for a variable (AmeriFlux's PA) and the name MET gives
// it, with the units the network documents ("Air pressure (kPa)"): the
// codes themselves read as other words (PA as pascals, IN as inches).
struct CodeName {
  std::string_view code;
  std::string_view name;
};

struct RawFormat {
  std::string_view name;                        // "TMY3"
  bool (*marks)(const RawTable& table);         // whether a file bears the format's marks
  std::span<const FormatColumn> columns;        // by position, for a file without a names line
  void (*site)(const RawTable& table, std::string_view file, StatedSite& site);  // what its header states
  std::string_view note = {};                   // what the copy says of the format's values
  int units_line = 0;                           // the header line (from 1) of each column's units; 0: none
  std::span<const CodeName> codes = {};         // names for a network's codes, suffixes aside
};

// The missing value of column `column` (from 0) in `format`, if it has one.
std::optional<double> column_missing(const RawFormat* format, int column);

// The format whose marks `table` bears; nullptr for any other file.
const RawFormat* recognised_format(const RawTable& table);

// Gives `table` the format's column names where it has none of its own,
// to a name that states no units the units its format's units line gives
// ("AirTC" and "Deg C" make "AirTC (Deg C)") where the name still names its
// parameter with them, and to a network's code its name (TA_F becomes
// "Air temperature (C)"). Returns what was renamed, for the note.
std::string name_columns(const RawFormat& format, RawTable& table);

}  // namespace mkmta::answers
