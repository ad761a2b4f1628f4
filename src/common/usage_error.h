#pragma once

#include <stdexcept>

namespace mkmta {

// A command line that cannot be followed; the message says why. Each program
// that takes options catches it once and prints it with its usage.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace mkmta
