/*
 * Judges the values a meta file declares and adds a finding for each one that fails, without
 * looking at any data row. Three independent passes run in turn over the same DeclaredMet: single
 * values against fixed spans, then the column numbers against the declared count and each other,
 * then the averaging code against its list. They share no state but the finding list, so their
 * order only sets the order of the findings. A value that was not declared is passed over.
 */
#include "checker/rules/meta_checks.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "checker/rules/limits/code_lists.h"
#include "metafile/catalogue.h"

namespace mkmta::check {
namespace {

std::string keyword_of(int line) { return std::string(catalogue_line(line).keyword); }

// A site value outside the span it must lie in.
template <typename Number>
void check_range(int line, const std::optional<DeclaredValue<Number>>& declared, double low,
                 double high, std::string_view what, FindingList& findings) {
  if (!declared) return;
  auto value = static_cast<double>(declared->value);
  // Both ends are allowed: latitude 90 passes, 90.5 is reported. A NaN fails both comparisons and
  // so is reported too.
  if (value >= low && value <= high) return;
  findings.add({.severity = Severity::kError,
                .source = Source::kMeta,
                .line = line,
                .message = keyword_of(line) + " is " + declared->text + "; it must be " + std::string(what),
                .code = "meta-value-range",
                .keyword = keyword_of(line)});
}

void check_site_ranges(const DeclaredMet& met, FindingList& findings) {
  check_range(meta_line::kHeaderLines, met.header_lines, 0, 99, "0 to 99", findings);
  check_range(meta_line::kSubHeaderLines, met.subheader_lines, 0, 99, "0 to 99", findings);
  check_range(meta_line::kLatitude, met.latitude, -90, 90, "-90 to 90 degrees", findings);
  check_range(meta_line::kLongitude, met.longitude, -180, 180, "-180 to 180 degrees", findings);
  // The span includes its ends, so a tiny positive low end, 2^-30, stands for "greater than 0": a
  // step of 0 falls below it.
  check_range(meta_line::kTimeStep, met.time_step, 0x1p-30, 1e30, "greater than 0", findings);
  // No 64-bit count reaches 1e30, so only the low end can fail here.
  check_range(meta_line::kDataColumns, met.data_columns, 1, 1e30, "at least 1", findings);
}

void check_columns(const DeclaredMet& met, FindingList& findings) {
  std::map<std::int64_t, int> first_line_of_column;
  // Any negative column met here is reported, -901 too, so the list must hold only parameters that
  // are declared present.
  for (const DeclaredParameter& parameter : met.parameters) {
    std::int64_t column = parameter.column;
    std::string keyword(parameter.keyword);
    if (column < 0) {
      findings.add({.severity = Severity::kError,
                    .source = Source::kMeta,
                    .line = parameter.line,
                    .message = keyword + ": column " + std::to_string(column) +
                               " is not a column; -901 declares a parameter absent",
                    .code = "meta-column-invalid",
                    .keyword = keyword});
      // Skipping the rest keeps invalid columns out of the map, so two parameters at column -5 are
      // not also reported as sharing it.
      continue;
    }
    if (column == 0) {
      findings.add({.severity = Severity::kError,
                    .source = Source::kMeta,
                    .line = parameter.line,
                    .message = keyword + ": column 0 is not a column; columns count from 1 and "
                                         "-901 declares a parameter absent",
                    .code = "meta-column-invalid",
                    .keyword = keyword});
      continue;
    }
    const std::optional<DeclaredInteger>& data_columns = met.data_columns;
    // A count below 1 is already reported by check_site_ranges and would put every column beyond
    // it, so it is not used here. With 10 data columns, column 10 passes and 11 is reported. Such
    // a column still goes on to the sharing test.
    if (data_columns && data_columns->value >= 1 && column > data_columns->value) {
      findings.add({.severity = Severity::kError,
                    .source = Source::kMeta,
                    .line = parameter.line,
                    .message = keyword + ": column " + std::to_string(column) + " is beyond the " +
                               std::to_string(data_columns->value) + " data columns of line " +
                               std::to_string(meta_line::kDataColumns),
                    .code = "meta-column-beyond",
                    .keyword = keyword,
                    .met_column = column});
    }
    auto [earlier, first] = first_line_of_column.emplace(column, parameter.line);
    if (!first) {
      findings.add({.severity = Severity::kError,
                    .source = Source::kMeta,
                    .line = parameter.line,
                    .message = keyword + ": column " + std::to_string(column) +
                               " is also assigned to " + keyword_of(earlier->second) +
                               " on line " + std::to_string(earlier->second),
                    .code = "meta-column-shared",
                    .keyword = keyword,
                    .met_column = column});
    }
  }
}

// The code is asked whatever the mean temperature column was; it matters
// only when that column is in use.
void check_averaging_code(const DeclaredMet& met, FindingList& findings) {
  if (!met.averaging_code) return;
  std::int64_t code = met.averaging_code->value;
  // Dereferenced untested: the averaging period line must have a code list.
  const CodeList& codes = *code_list_of_line(meta_line::kAveragingPeriod);
  if (codes.contains(static_cast<double>(code))) return;
  // A wrong code is an error if a parameter is declared on the mean air temperature line, else a
  // warning.
  bool in_use = met.parameter_on(meta_line::kMeanAirTemperatureColumn) != nullptr;
  findings.add({.severity = in_use ? Severity::kError : Severity::kWarning,
                .source = Source::kMeta,
                .line = meta_line::kAveragingPeriod,
                .message = keyword_of(meta_line::kAveragingPeriod) + " is " + std::to_string(code) +
                           ", not one of its codes (" + codes.describe() + ")",
                .code = "meta-averaging-code",
                .keyword = keyword_of(meta_line::kAveragingPeriod)});
}

}  // namespace

void check_meta_values(const DeclaredMet& met, FindingList& findings) {
  check_site_ranges(met, findings);
  check_columns(met, findings);
  check_averaging_code(met, findings);
}

}  // namespace mkmta::check
