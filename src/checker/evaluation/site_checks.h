#pragma once

// Checks of the site a meta file describes: its longitude against its time
// offset, and (with the met file) its elevation against the station
// pressure and its missing flag against the values it would hide.

#include "checker/report/finding.h"
#include "checker/rules/declared_met.h"

namespace mkmta::check {

// A time offset whose sign disagrees with the longitude's, by more than a
// time zone's usual distance from longitude/15.
void check_longitude_against_offset(const DeclaredMet& met, FindingList& findings);

}  // namespace mkmta::check
