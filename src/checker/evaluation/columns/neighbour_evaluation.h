#pragma once

// Findings from the columns of a row judged against each other during the
// scan (scan/values/row_neighbours.h). A few rows out of thousands are weather and
// rounding and say nothing; a pair that disagrees in most rows points at the
// description (the columns swapped or one mis-assigned); in between the
// data has some implausible rows.

#include <cstdint>
#include <optional>

#include "checker/report/finding.h"
#include "checker/scan/block_scan.h"
#include "checker/scan/scan_plan.h"

namespace mkmta::check {

// How sure `disagree` rows out of `compared` make the checker in `check`;
// none when they say nothing.
struct NeighbourCertainty {
  Severity severity;
  Cause cause;
};
std::optional<NeighbourCertainty> neighbour_certainty(NeighbourCheck check, std::int64_t disagree,
                                                      std::int64_t compared);

void evaluate_neighbours(const ScanPlan& plan, const ScanTotals& totals, FindingList& findings);

}  // namespace mkmta::check
