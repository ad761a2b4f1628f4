#pragma once

#include <stdexcept>
#include <string>

#include "common/exit_status.h"

namespace mkmta {

// A failure that ends an mkmta run. Raised where it is found and caught once,
// by the program's entry (run/mkmta_command.cpp), which prints
// "mkmta: <what>" and returns `status`.
class RunError : public std::runtime_error {
 public:
  RunError(ExitStatus status, const std::string& what)
      : std::runtime_error(what), status_(status) {}
  ExitStatus status() const { return status_; }

 private:
  ExitStatus status_;
};

}  // namespace mkmta
