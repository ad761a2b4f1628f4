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

struct RawFormat {
  std::string_view name;                        // "TMY3"
  bool (*marks)(const RawTable& table);         // whether a file bears the format's marks
  std::span<const std::string_view> columns;    // names by position, for a file without a names line
  void (*site)(const RawTable& table, std::string_view file, StatedSite& site);  // what its header states
  std::span<const double> missing;              // missing values beyond the usual markers
};

// The format whose marks `table` bears; nullptr for any other file.
const RawFormat* recognised_format(const RawTable& table);

// Gives `table` the format's column names where it has none of its own.
void name_columns(const RawFormat& format, RawTable& table);

}  // namespace mkmta::answers
