#pragma once

// Checks of the site a meta file describes: its longitude against its time
// offset, and (with the met file) its elevation against the station
// pressure and its missing flag against the values it would hide.

#include "checker/report/finding.h"
#include "checker/rules/declared_met.h"
#include "checker/scan/block_scan.h"
#include "checker/scan/scan_plan.h"

namespace mkmta::check {

// A time offset whose sign disagrees with the longitude's, by more than a
// time zone's usual distance from longitude/15.
void check_longitude_against_offset(const DeclaredMet& met, FindingList& findings);

// The site checks that need the met file's totals: the declared elevation
// against the one the mean station pressure implies, and a missing flag
// that is a common valid value of a column.
void evaluate_site_scan(const DeclaredMet& met, const ScanPlan& plan, const ScanTotals& totals,
                        FindingList& findings);

}  // namespace mkmta::check
