#include "dialogue/fd_streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/errors.h"

namespace mkmta {

FdSource::int_type FdSource::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  ssize_t n;
  do {
    n = ::read(fd_, buffer_.data(), buffer_.size());
  } while (n < 0 && errno == EINTR);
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
      write_all(text);
      return;
    }
  }
  std::memcpy(buffer_.data() + used_, text.data(), text.size());
  used_ += text.size();
}

void FdSink::flush() {
  std::string_view pending(buffer_.data(), used_);
  used_ = 0;
  write_all(pending);
}

void FdSink::write_all(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd_, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      throw RunError(kExitConsole,
                     std::string("standard output: write error: ") + std::strerror(errno));
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace mkmta
