#pragma once

// The site a station file states in its header, in lines of the form
// "Name: value" (PVGIS writes "Latitude (decimal degrees):	45.000"):
// latitude, longitude and elevation, each with the line it was read from.

#include <optional>
#include <string>
#include <string_view>

#include "answers/convert/raw_table.h"

namespace mkmta::answers {

struct StatedValue {
  std::string value;   // as written
  std::string units;   // a units keyword (the elevation's metres or feet); empty when none
  std::string remark;  // "line 1 of 'site.csv': Latitude (decimal degrees): 45.000"
};

struct StatedSite {
  std::optional<StatedValue> latitude, longitude, elevation;
  std::optional<StatedValue> offset;  // hours from UTC of the stamps, where the format defines them
};

// What the header lines of `table` state; `file` names RAW in the remarks.
StatedSite stated_site(const RawTable& table, std::string_view file);

}  // namespace mkmta::answers
