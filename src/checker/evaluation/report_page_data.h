#pragma once

// The HTML report's page from a check against a met file: the panels of
// binned values, the daily cycle of shortwave radiation beside the sun's,
// and each finding under the panel of its parameter.

#include "checker/report/check_report.h"
#include "checker/report/html/report_page.h"
#include "checker/rules/declared_met.h"
#include "checker/scan/block_scan.h"
#include "checker/scan/scan_plan.h"

namespace mkmta::check {

// `plan` made final with plot bins, `totals` the scan's, `report` complete
// (findings in report order, parameters with their statuses).
ReportPage make_report_page(const DeclaredMet& met, const ScanPlan& plan, const ScanTotals& totals,
                            const CheckReport& report);

}  // namespace mkmta::check
