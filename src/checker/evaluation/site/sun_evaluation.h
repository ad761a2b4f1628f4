#pragma once

// Findings from the shortwave radiation judged against the sun during the
// scan (scan/time/sun_scan.h): values beyond the BSRN limits, radiation by night,
// and a daily cycle that runs ahead of or behind the sun's.

#include "checker/report/finding.h"
#include "checker/scan/block_scan.h"
#include "checker/scan/scan_plan.h"

namespace mkmta::check {

// Whether the radiation's daily cycle could be set beside the sun's, and
// what it showed.
enum class SunTiming { kNotJudged, kWithTheSun, kShifted };

SunTiming evaluate_sun_scan(const ScanPlan& plan, const ScanTotals& totals,
                            FindingList& findings);

// How many minutes the daily cycle `radiation` peaks after `sun` (negative:
// before), both by half hour of the local day; bins with no radiation value
// (count 0) are left out of both. None when the radiation has no cycle.
std::optional<double> radiation_lag_minutes(const SunColumnCounts& radiation,
                                            const SunCounts& sun);

}  // namespace mkmta::check
