#pragma once

// Findings from daily and longer means of shortwave radiation judged
// against the top of the atmosphere's daily mean (scan/time/sun_daily.h).

#include "checker/report/finding.h"
#include "checker/scan/time/sun_scan.h"

namespace mkmta::check {

// A few values above are a spike or two in the data (a warning); most of
// a column above is a description that does not fit it (an error), and
// the message names the likely slip.
void evaluate_daily_toa(const SunPlan& plan, const SunCounts& counts, FindingList& findings);

}  // namespace mkmta::check
