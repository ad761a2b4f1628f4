/*
 * Connects the dialogue to raw file descriptors. Input is read a buffer at a time when the stream
 * runs dry; output gathers in pending_ until a chunk is full or flush() is called, and a call cut
 * short by a signal or a partial write is carried on from where it stopped.
 */
#include "run/fd_streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "run/errors.h"

namespace mkmta {
namespace {

// Output is handed to the system in chunks of about this size.
constexpr std::size_t kSinkChunk = 65536;

}  // namespace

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
  pending_.append(text);
  if (pending_.size() >= kSinkChunk) flush();
}

void FdSink::flush() {
  std::size_t done = 0;
  while (done < pending_.size()) {
    ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, because clear() and the building of the message may change errno. With the
      // text dropped, a later flush does not try it again.
      int err = errno;
      pending_.clear();
      throw RunError(kExitConsole,
                     std::string("standard output: write error: ") + std::strerror(err));
    }
    done += static_cast<std::size_t>(n);
  }
  pending_.clear();
}

}  // namespace mkmta
