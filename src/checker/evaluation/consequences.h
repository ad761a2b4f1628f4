#pragma once

// One wrong count in the meta file (data columns, header lines) makes many
// findings further on. When the findings show such a root, it is put first
// and those that follow from it are folded into one entry that counts them
// ("and 150 more that follow from the column count"), so that they are not
// read as independent faults.

#include "checker/report/check_report.h"
#include "checker/rules/declared_met.h"
#include "checker/scan/scan_plan.h"
#include "checker/scan/block_scan.h"

namespace mkmta::check {

void fold_consequences(const DeclaredMet& met, const ScanPlan& plan, const ScanTotals& totals,
                       FindingList& findings);

}  // namespace mkmta::check
