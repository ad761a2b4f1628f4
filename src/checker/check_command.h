#pragma once

// The mkmta-check command: reads a meta file, and its met file when given,
// and reports whether they agree.

#include <ostream>
#include <string>
#include <vector>

namespace mkmta::check {

enum CheckStatus : int {
  kCheckPassed = 0,    // nothing at or above the --fail-on level
  kCheckFailed = 1,    // something at or above it
  kCheckNotRun = 2,    // usage error, or a file that cannot be read
};

// `arguments` without the program name. The report goes to `out`, a run
// that cannot check to `err` as one line "mkmta-check: ...".
int run_check(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace mkmta::check
