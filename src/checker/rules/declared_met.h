#pragma once

// What a meta file declares about its met file, decoded once from the lines
// read: the checks use these fields, never a line number. A field is empty
// when its line is missing, could not be read, or holds asterisks because
// its value did not fit.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/rules/column_parameters.h"
#include "metafile/records/meta_reader.h"

namespace mkmta::check {

// A value as the meta file holds it.
template <typename Number>
struct DeclaredValue {
  Number value{};
  std::string text;   // as written, without blanks; findings quote it
  std::string units;  // empty when the line carries a units keyword it may not
};
using DeclaredInteger = DeclaredValue<std::int64_t>;
using DeclaredReal = DeclaredValue<double>;

// A parameter the meta file assigns a met-file column to.
struct DeclaredParameter {
  int line = 0;               // the meta file line naming its column
  std::string_view keyword;   // that line's keyword
  std::int64_t column = 0;    // as written: not -901, but maybe no column at all (0, -5)
  std::string units;          // empty when the line carries a units keyword it may not
  Quantity quantity = Quantity::kCode;
  TimePart time = TimePart::kNone;
};

struct DeclaredMet {
  // The data set and the site.
  std::optional<DeclaredInteger> header_lines;
  std::optional<DeclaredInteger> subheader_lines;
  std::optional<DeclaredReal> latitude;
  std::optional<DeclaredReal> longitude;
  std::optional<DeclaredReal> elevation;    // in feet or meters
  std::optional<DeclaredReal> time_offset;  // hours to Greenwich Mean Time
  std::optional<DeclaredReal> time_step;    // in hours or minutes
  std::optional<DeclaredReal> missing_flag;
  std::optional<DeclaredInteger> observations;
  std::optional<DeclaredInteger> data_columns;
  std::optional<DeclaredInteger> positions;
  std::optional<DeclaredReal> instrument_height;  // in feet or meters
  std::optional<DeclaredInteger> first_year;

  // The parameters with a column, in file order; those declared absent
  // (-901) or whose column cannot be read are left out. The relative
  // humidity scale is that parameter's units.
  std::vector<DeclaredParameter> parameters;

  // The answers that follow the temperature columns, whether those columns
  // are assigned or not.
  std::optional<DeclaredInteger> averaging_code;  // of the mean temperature
  std::optional<DeclaredReal> minimum_period;     // of the minimum temperature
  std::optional<DeclaredReal> maximum_period;     // of the maximum temperature

  // The parameter whose column line is `line`, or nullptr when it has none.
  const DeclaredParameter* parameter_on(int line) const;
};

DeclaredMet decode_declared_met(const MetaDescription& meta);

}  // namespace mkmta::check
