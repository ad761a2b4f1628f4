/*
 * Compares what each column's name says with what the meta file declares for the parameter read
 * from it. A name is first read for the parameter it suggests, and its unit is compared only if
 * that raises no objection, so a parameter gets at most one warning here. The same lookup by
 * column number later copies the names into the report's rows. An empty name list makes both steps
 * do nothing.
 */
#include "checker/evaluation/columns/column_names_check.h"

#include "common/escaped.h"
#include "metafile/catalogue.h"
#include "metafile/column_names.h"

namespace mkmta::check {
namespace {

constexpr std::string_view kUnitsPrefix = "EDCS_UNITS_";

// The units keyword as the report's table shows it.
std::string_view short_units(std::string_view keyword) {
  // EDCS_UNITS_DEGREE_CELSIUS becomes DEGREE_CELSIUS; a keyword without the prefix passes
  // unchanged. The result views the caller's characters and must not outlive them.
  return keyword.starts_with(kUnitsPrefix) ? keyword.substr(kUnitsPrefix.size()) : keyword;
}

// Columns count from 1: with three names, 1 to 3 give a name, while 0, negative numbers and 4 give
// null. The pointer leads into `names` and holds as long as that vector is unchanged.
const std::string* name_of_column(const std::vector<std::string>& names, std::int64_t column) {
  if (column < 1 || column > static_cast<std::int64_t>(names.size())) return nullptr;
  return &names[static_cast<std::size_t>(column - 1)];
}

// What the name suggests, and where the meta file has that parameter.
std::string suggestion(const DeclaredMet& met, const ColumnNameReading& reading,
                       std::int64_t column) {
  if (reading.line == 0) return "the name suggests " + std::string(reading.what);
  std::string text = "the name suggests " + std::string(catalogue_line(reading.line).keyword);
  const DeclaredParameter* other = met.parameter_on(reading.line);
  // When the suggested parameter is assigned to this same column, naming the column again would
  // tell the reader nothing.
  if (other && other->column != column) {
    text += ", which the meta file assigns to column " + std::to_string(other->column);
  }
  return text;
}

}  // namespace

void check_column_names(const DeclaredMet& met, const std::vector<std::string>& names,
                        FindingList& findings) {
  for (const DeclaredParameter& parameter : met.parameters) {
    const std::string* name = name_of_column(names, parameter.column);
    if (!name) continue;
    ColumnNameReading reading = read_column_name(*name);
    std::string named = "column " + std::to_string(parameter.column) + " is named " +
                        quoted_for_diagnostic(*name);
    if (reading.names_parameter() && !reading.fits_line(parameter.line)) {
      findings.add({.severity = Severity::kWarning,
                    .source = Source::kMeta,
                    .line = parameter.line,
                    .message = named + " but the meta file assigns it to " +
                               std::string(parameter.keyword) + "; " +
                               suggestion(met, reading, parameter.column),
                    .code = "column-name-parameter",
                    .cause = Cause::kDescription,
                    .keyword = std::string(parameter.keyword),
                    .met_column = parameter.column});
      // A name that belongs to another parameter says nothing about this one's units, so the unit
      // comparison is skipped.
      continue;
    }
    // Both sides must state a unit; a name without one, or a parameter without declared units, is
    // no contradiction.
    if (reading.unit != NamedUnit::kNone && !parameter.units.empty() &&
        !unit_agrees(reading.unit, parameter.units)) {
      findings.add({.severity = Severity::kWarning,
                    .source = Source::kMeta,
                    .line = parameter.line,
                    .message = named + " but the meta file declares " +
                               std::string(short_units(parameter.units)) + " (the name says " +
                               std::string(unit_info(reading.unit).text) + ")",
                    .code = "column-name-units",
                    .cause = Cause::kDescription,
                    .keyword = std::string(parameter.keyword),
                    .met_column = parameter.column});
    }
  }
}

void name_parameter_columns(std::vector<ParameterRow>& rows, const std::vector<std::string>& names) {
  for (ParameterRow& row : rows) {
    if (const std::string* name = name_of_column(names, row.column)) row.column_name = *name;
  }
}

}  // namespace mkmta::check
