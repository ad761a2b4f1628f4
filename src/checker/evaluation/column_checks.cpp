/*
 * Reports from a finished scan's totals how the met file's rows and columns differ from the
 * declared ones: one warning stands for all rows that are too wide, and columns without a
 * parameter are listed in the met summary.
 */
#include "checker/evaluation/column_checks.h"

#include <string>

namespace mkmta::check {
namespace {

// One warning for all rows wider than the declared data columns, at the
// first of them.
void too_many_fields(const ScanPlan& plan, const ScanTotals& totals, FindingList& findings) {
  const FindingLog& log = totals.logs[kTooManyFields];
  // The entry list is tested too, because front() on an empty vector is undefined.
  if (log.count == 0 || log.entries.empty()) return;
  const FindingLog::Entry& first = log.entries.front();
  std::string rows = log.count == 1 ? "1 row has" : std::to_string(log.count) + " rows have";
  findings.add(Severity::kWarning, Source::kMet, first.line,
               rows + " more fields than the " + std::to_string(plan.data_columns) +
                   " data columns the meta file declares; the first has " + first.message);
}

}  // namespace

void evaluate_columns(const ScanPlan& plan, const ScanTotals& totals, CheckReport& report) {
  too_many_fields(plan, totals, report.findings);
  if (!report.met) return;
  for (int column = 1; column <= plan.data_columns; ++column) {
    // Columns count from 1 and the vector from 0, so column 1 is entry 0; a negative entry means
    // that no parameter reads the column.
    if (plan.first_parameter_of_field[static_cast<std::size_t>(column - 1)] < 0) {
      report.met->unused_columns.push_back(column);
    }
  }
}

}  // namespace mkmta::check
