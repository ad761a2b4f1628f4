#pragma once

// Turns the totals of a met-file scan into findings and the parameter table:
// spans, code lists, unit fingerprints, row counts, groups and time steps.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/scan/block_scan.h"
#include "checker/report/check_report.h"
#include "checker/rules/declared_met.h"
#include "checker/scan/scan_plan.h"

namespace mkmta::check {

// Adds the met file's findings to `report.findings` and fills `report.met`.
void evaluate_met_scan(const DeclaredMet& met, const ScanPlan& plan,
                       const ScanTotals& totals, CheckReport& report);

// One row per assigned parameter; with `plan` and `totals` (both or
// neither) the rows carry what the met file held.
std::vector<ParameterRow> parameter_rows(const DeclaredMet& met, const ScanPlan* plan,
                                         const ScanTotals* totals);

// Raises a parameter's status to the worst finding about its column or its
// keyword (site, flag, neighbour and name findings included), where the
// status says it was read and judged.
void raise_statuses_by_findings(const FindingList& findings, std::vector<ParameterRow>& rows);

}  // namespace mkmta::check
