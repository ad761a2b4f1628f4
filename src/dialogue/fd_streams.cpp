#include "dialogue/fd_streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/errors.h"
#include "common/fd_io.h"

namespace mkmta {

FdSource::int_type FdSource::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  ssize_t n = retry_interrupted([&] { return ::read(fd_, buffer_.data(), buffer_.size()); });
  if (n < 0) {
    throw RunError(kExitConsole,
                   std::string("standard input: read error: ") + std::strerror(errno));
  }
  if (n == 0) return traits_type::eof();
  setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
  return traits_type::to_int_type(*gptr());
}

void FdSink::write(std::string_view text) {
  // An empty view may hold no pointer at all (an empty line's text), and
  // memcpy must never be given a null pointer, whatever the size.
  if (text.empty()) return;
  if (text.size() > buffer_.size() - used_) {
    flush();
    if (text.size() > buffer_.size()) {
      write_out(text);
      return;
    }
  }
  std::memcpy(buffer_.data() + used_, text.data(), text.size());
  used_ += text.size();
}

void FdSink::flush() {
  std::string_view pending(buffer_.data(), used_);
  used_ = 0;
  write_out(pending);
}

void FdSink::write_out(std::string_view text) {
  WriteOutcome outcome = write_all(fd_, text);
  if (outcome.error != 0) {
    throw RunError(kExitConsole,
                   std::string("standard output: write error: ") + std::strerror(outcome.error));
  }
}

}  // namespace mkmta
