#pragma once

// The result of a check, and its two renderings: aligned text for a person,
// one JSON document for a program.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "checker/report/finding.h"

namespace mkmta::check {

// One assigned parameter. Values in the declared units and in SI; absent
// when nothing was read (in SI also when the units cannot be converted).
struct ParameterRow {
  int line = 0;             // meta file line naming the column
  std::string keyword;
  std::int64_t column = 0;
  std::optional<std::string> column_name = std::nullopt;  // from the met file's header line
  std::string units;        // the declared units keyword
  std::string si_unit;      // what min, mean and max are given in
  bool scanned = false;     // the met file was read for it
  std::int64_t count = 0;
  std::int64_t missing = 0;
  std::optional<double> min = std::nullopt, mean = std::nullopt, max = std::nullopt;  // SI
  std::optional<double> declared_min = std::nullopt, declared_mean = std::nullopt,
                        declared_max = std::nullopt;
  bool clock_time = false;  // an hour column holding hhmm: shown as hh:mm
  std::string status;       // ok, warning, error, no data, no limits, not read, not checked
};

// What the met file turned out to hold.
struct MetSummary {
  std::int64_t lines = 0;
  std::int64_t header_lines = 0;
  std::int64_t rows = 0;
  std::int64_t groups = 0;
  std::optional<std::string> first_time, last_time;  // the first and last stamps read
  std::int64_t backward_steps = 0;       // steps back in time within a group
  std::int64_t first_backward_line = 0;  // the line of the first, 0 when none
  std::int64_t year_changes = 0;  // of a typical year: steps into a month of another year
  std::optional<std::int64_t> declared_step_seconds;
  std::optional<std::int64_t> observed_step_seconds;  // the most common step
  std::string time_note;                 // why time stamps were not checked, if so
  std::optional<std::int64_t> observations;  // NO_OBSERVATIONS
  std::string observations_match;        // "each group", "all rows" or "neither"
  std::int64_t first_group_rows = 0;     // data rows of the first group
  std::vector<int> unused_columns;       // data columns no parameter reads
};

struct CheckReport {
  std::string meta_file;
  std::optional<std::string> met_file;
  std::optional<MetSummary> met;
  std::vector<ParameterRow> parameters;
  FindingList findings;
};

// The JSON document's layout version: 2 added each finding's code, kind,
// keyword, met_column, first_line and stands_for, and made `count` the
// number of values, rows or lines a finding counts.
inline constexpr int kJsonSchema = 2;

void write_text_report(const CheckReport& report, std::ostream& out);

// The text report's last line: "0 errors, 2 warnings".
std::string summary_line(const CheckReport& report);

// A finding's kind as the reports name it: "description" or "data".
std::string_view cause_name(Cause cause);
void write_json_report(const CheckReport& report, std::ostream& out);

// `text` as a JSON string, quotes included: control bytes, DEL and bytes
// above 127 become \u00XX, so the document is ASCII whatever the input.
std::string json_string(std::string_view text);

// Up to six significant digits, no trailing zeros: "273.15", "1e+06".
std::string number_text(double value);

}  // namespace mkmta::check
