#pragma once

// Consistency of a meta file on its own: counts, position, time step and
// column numbers that no model could use.

#include "checker/report/finding.h"
#include "checker/rules/declared_met.h"

namespace mkmta::check {

// Adds a finding for every value out of its range, every column number that
// is neither -901 nor a data column, every column named twice and an
// averaging period code outside its code list.
void check_meta_values(const DeclaredMet& met, FindingList& findings);

}  // namespace mkmta::check
