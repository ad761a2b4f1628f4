#include "checker/rules/meta_checks.h"

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "checker/rules/code_lists.h"
#include "checker/rules/column_parameters.h"
#include "checker/rules/meta_values.h"
#include "common/special_codes.h"
#include "metafile/catalogue.h"

namespace mkmta::check {
namespace {

std::string keyword_of(int line) { return std::string(catalogue_line(line).keyword); }

// A value of a site line and the span it must lie in.
struct SiteRange {
  int line;
  double low;
  double high;
  std::string_view what;
};

const std::array kSiteRanges = {
    SiteRange{meta_line::kHeaderLines, 0, 99, "0 to 99"},
    SiteRange{meta_line::kSubHeaderLines, 0, 99, "0 to 99"},
    SiteRange{meta_line::kLatitude, -90, 90, "-90 to 90 degrees"},
    SiteRange{meta_line::kLongitude, -180, 180, "-180 to 180 degrees"},
    SiteRange{meta_line::kTimeStep, 0x1p-30, 1e30, "greater than 0"},
    SiteRange{meta_line::kDataColumns, 1, 1e30, "at least 1"},
};

void check_site_ranges(const MetaDescription& meta, FindingList& findings) {
  for (const SiteRange& range : kSiteRanges) {
    if (!meta.has_value(range.line)) continue;
    const MetaRecord& record = meta.line(range.line);
    bool is_integer = catalogue_line(range.line).kind == ValueKind::kInteger;
    double value = is_integer ? static_cast<double>(record.integer) : record.real;
    if (value >= range.low && value <= range.high) continue;
    findings.add(Severity::kError, Source::kMeta, range.line,
                 keyword_of(range.line) + " is " + record.value_text + "; it must be " +
                     std::string(range.what));
  }
}

void check_columns(const MetaDescription& meta, FindingList& findings) {
  std::optional<std::int64_t> data_columns = integer_of(meta, meta_line::kDataColumns);
  std::map<std::int64_t, int> first_line_of_column;
  for (const ColumnParameter& parameter : column_parameters()) {
    std::optional<std::int64_t> column = integer_of(meta, parameter.line);
    if (!column || *column == kNoDataCode) continue;
    std::string keyword = keyword_of(parameter.line);
    if (*column < 0) {
      findings.add(Severity::kError, Source::kMeta, parameter.line,
                   keyword + ": column " + std::to_string(*column) +
                       " is not a column; -901 declares a parameter absent");
      continue;
    }
    if (*column == 0) {
      findings.add(Severity::kError, Source::kMeta, parameter.line,
                   keyword + ": column 0 is not a column; columns count from 1 and -901 "
                             "declares a parameter absent");
      continue;
    }
    if (data_columns && *data_columns >= 1 && *column > *data_columns) {
      findings.add(Severity::kError, Source::kMeta, parameter.line,
                   keyword + ": column " + std::to_string(*column) + " is beyond the " +
                       std::to_string(*data_columns) + " data columns of line " +
                       std::to_string(meta_line::kDataColumns));
    }
    auto [earlier, first] = first_line_of_column.emplace(*column, parameter.line);
    if (!first) {
      findings.add(Severity::kError, Source::kMeta, parameter.line,
                   keyword + ": column " + std::to_string(*column) + " is also assigned to " +
                       keyword_of(earlier->second) + " on line " +
                       std::to_string(earlier->second));
    }
  }
}

// The code is asked whatever the mean temperature column was; it matters
// only when that column is in use.
void check_averaging_code(const MetaDescription& meta, FindingList& findings) {
  std::optional<std::int64_t> code = integer_of(meta, meta_line::kAveragingPeriod);
  if (!code) return;
  const CodeList& codes = *code_list_of_line(meta_line::kAveragingPeriod);
  if (codes.contains(static_cast<double>(*code))) return;
  std::optional<std::int64_t> mean_column = integer_of(meta, meta_line::kMeanAirTemperatureColumn);
  bool in_use = mean_column && *mean_column != kNoDataCode;
  findings.add(in_use ? Severity::kError : Severity::kWarning, Source::kMeta,
               meta_line::kAveragingPeriod,
               keyword_of(meta_line::kAveragingPeriod) + " is " + std::to_string(*code) +
                   ", not one of its codes (" + codes.describe() + ")");
}

}  // namespace

void check_meta_values(const MetaDescription& meta, FindingList& findings) {
  check_site_ranges(meta, findings);
  check_columns(meta, findings);
  check_averaging_code(meta, findings);
}

}  // namespace mkmta::check
