#pragma once

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace mkmta {

// Calls `call` again for as long as it fails only because a signal
// interrupted it (a negative result with errno EINTR).
template <typename Call>
auto retry_interrupted(Call call) {
  auto result = call();
  while (result < 0 && errno == EINTR) result = call();
  return result;
}

// How a write_all() ended: `written` bytes went out before the failure
// `error` (an errno value; 0 when everything was written).
struct WriteOutcome {
  std::size_t written = 0;
  int error = 0;
};

// Writes all of `bytes` to `fd`, in as many write(2) calls as it takes,
// retrying after signals. A write that takes nothing fails with ENOSPC.
WriteOutcome write_all(int fd, std::string_view bytes);

}  // namespace mkmta
