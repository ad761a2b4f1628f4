#pragma once

#include <stdexcept>
#include <string>

namespace mkmta::check {

// A failure that ends the check before any report: a file that cannot be
// read or is no meta file at all, or a report that cannot be written. Caught
// once, by run_check(), printed as "mkmta-check: <what>", status 2. A bad
// command line is a UsageError (common/usage_error.h) instead.
class CheckError : public std::runtime_error {
 public:
  explicit CheckError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace mkmta::check
