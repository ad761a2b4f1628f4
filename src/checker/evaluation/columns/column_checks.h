#pragma once

// Checks of the met file's columns as a whole, after the scan: rows with
// more fields than the declared data columns, and the columns no parameter
// reads (listed in the report's met summary), and values that look like a
// missing-data flag other than the declared one.

#include "checker/report/check_report.h"
#include "checker/rules/declared_met.h"
#include "checker/scan/block_scan.h"
#include "checker/scan/scan_plan.h"

namespace mkmta::check {

// Adds its findings to report.findings and the unused columns to
// report.met (which evaluate_met_scan has filled).
void evaluate_columns(const DeclaredMet& met, const ScanPlan& plan, const ScanTotals& totals, CheckReport& report);

}  // namespace mkmta::check
