/*
 * Repeats write(2) on what is left until all is out or a call fails.
 */
#include "common/fd_io.h"

#include <unistd.h>

namespace mkmta {

WriteOutcome write_all(int fd, std::string_view bytes) {
  WriteOutcome outcome;
  while (outcome.written < bytes.size()) {
    std::string_view rest = bytes.substr(outcome.written);
    ssize_t n = retry_interrupted([&] { return ::write(fd, rest.data(), rest.size()); });
    if (n <= 0) {
      // A return of 0 sets no errno, so a fixed error stands in.
      outcome.error = n < 0 ? errno : ENOSPC;
      break;
    }
    outcome.written += static_cast<std::size_t>(n);
  }
  return outcome;
}

}  // namespace mkmta
