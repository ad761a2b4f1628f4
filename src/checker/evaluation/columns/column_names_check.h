#pragma once

// The met file's column names beside what the meta file declares: each
// assigned parameter shows the name of its column, and a name that plainly
// names another parameter, or another unit, than the meta file declares is
// a warning at the parameter's line.

#include <string>
#include <vector>

#include "checker/report/check_report.h"
#include "checker/rules/declared_met.h"

namespace mkmta::check {

// `names`: the columns' names in order, empty when the met file has none.
void check_column_names(const DeclaredMet& met, const std::vector<std::string>& names,
                        FindingList& findings);

// Gives each row the name of its column, where there is one.
void name_parameter_columns(std::vector<ParameterRow>& rows, const std::vector<std::string>& names);

}  // namespace mkmta::check
