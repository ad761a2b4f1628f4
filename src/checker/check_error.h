#pragma once

#include <stdexcept>
#include <string>

namespace mkmta::check {

// A failure that ends the check before any report: a usage error or a file
// that cannot be read. Caught once, printed as "mkmta-check: <what>", status 2.
class CheckError : public std::runtime_error {
 public:
  explicit CheckError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace mkmta::check
