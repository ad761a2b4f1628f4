#pragma once

// mkmta-check's entry: reads a meta file, and its met file when given, and
// reports whether they agree.

#include <ostream>
#include <string>
#include <vector>

#include "common/exit_status.h"

namespace mkmta::check {

// `arguments` without the program name. The report goes to `out`, a run
// that cannot check to `err` as one line "mkmta-check: ...". Returns the exit
// status (see CheckStatus).
int run_check(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace mkmta::check
