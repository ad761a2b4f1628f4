/*
 * Judges the met file's columns from the totals of a finished scan, without reading the file
 * again. Repeated cases are gathered into single warnings that carry a count and the first line,
 * so a fault on thousands of rows does not flood the report. Columns that no parameter reads go to
 * the met summary instead of the findings, which needs report.met to be filled beforehand.
 */
#include "checker/evaluation/columns/column_checks.h"

#include <string>

#include "metafile/catalogue.h"

namespace mkmta::check {
namespace {

// One warning for all rows wider than the declared data columns, at the
// first of them.
void too_many_fields(const ScanPlan& plan, const ScanTotals& totals, FindingList& findings) {
  const FindingLog& log = totals.logs[kTooManyFields];
  // The message quotes the first entry, so an empty entry list ends here even when the count is
  // not zero.
  if (log.count == 0 || log.entries.empty()) return;
  const FindingLog::Entry& first = log.entries.front();
  std::string rows = log.count == 1 ? "1 row has" : std::to_string(log.count) + " rows have";
  // The cause turns on a strict majority: of 100 rows, 51 wide ones blame the description, while
  // 50 still blame the data.
  findings.add({.severity = Severity::kWarning,
                .source = Source::kMet,
                .line = first.line,
                .message = rows + " more fields than the " + std::to_string(plan.data_columns) +
                           " data columns the meta file declares; the first has " + first.message,
                .code = "row-too-many-fields",
                // Most rows wider: the declared data columns are wrong.
                .cause = log.count * 2 > totals.rows ? Cause::kDescription : Cause::kData,
                .keyword = std::string(catalogue_line(meta_line::kDataColumns).keyword),
                .count = log.count,
                .first_line = first.line});
}

// One warning per parameter and kind of lookalike, at its first line.
void flag_lookalikes(const DeclaredMet& met, const ScanPlan& plan, const ScanTotals& totals,
                     FindingList& findings) {
  // Worked out once, since the ending of the message is the same for all parameters and kinds.
  std::string declared = met.missing_flag ? "declares " + met.missing_flag->text : "declares none";
  for (std::size_t i = 0; i < plan.parameters.size(); ++i) {
    const FlagLookalikes& found = totals.parameters[i].lookalikes;
    // The kind is both the index into the tallies and, cast to Lookalike, the key to its name, so
    // the enumerators must run from 0 without gaps.
    for (int kind = 0; kind < kLookalikeCount; ++kind) {
      std::int64_t count = found.count[static_cast<std::size_t>(kind)];
      if (count == 0) continue;
      std::string values = count == 1 ? "1 value is " : std::to_string(count) + " values are ";
      std::int64_t first_line = found.first_line[static_cast<std::size_t>(kind)];
      findings.add({.severity = Severity::kWarning,
                    .source = Source::kMet,
                    .line = first_line,
                    .message = plan.parameters[i].label + ": " + values +
                               std::string(lookalike_name(static_cast<Lookalike>(kind))) +
                               ", which looks like a missing-data flag; the meta file " + declared,
                    .code = "value-flag-lookalike",
                    .keyword = std::string(catalogue_line(plan.parameters[i].line).keyword),
                    .met_column = plan.parameters[i].column,
                    .count = count,
                    .first_line = first_line});
    }
  }
}

}  // namespace

void evaluate_columns(const DeclaredMet& met, const ScanPlan& plan, const ScanTotals& totals, CheckReport& report) {
  too_many_fields(plan, totals, report.findings);
  flag_lookalikes(met, plan, totals, report.findings);
  if (!report.met) return;
  for (int column = 1; column <= plan.data_columns; ++column) {
    // An entry below zero marks a column without a parameter. Column numbers start at 1, so column
    // 3 is looked up at index 2, while the summary keeps the number 3.
    if (plan.first_parameter_of_field[static_cast<std::size_t>(column - 1)] < 0) {
      report.met->unused_columns.push_back(column);
    }
  }
}

}  // namespace mkmta::check
