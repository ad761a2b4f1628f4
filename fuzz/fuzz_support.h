#pragma once

// Pieces shared by the fuzz targets.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <streambuf>
#include <string_view>

namespace mkmta::fuzz {

// Stops the fuzzer with a message; libFuzzer keeps the input as a crash.
[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

inline void require(bool condition, const char* what) {
  if (!condition) fail(what);
}

// Text a user may see: printable ASCII and line feeds only.
inline bool is_console_text(std::string_view text) {
  for (unsigned char c : text) {
    if (c != '\n' && (c < 0x20 || c > 0x7e)) return false;
  }
  return true;
}

// Input handed out a few bytes at a time, as a pipe or a terminal does: reads
// often find nothing buffered and line ends straddle the pieces. The bytes
// are copied into an allocation of exactly their size, so that reading past
// the end is caught. `on_wait` runs each time a new piece is asked for.
class ChunkedInput final : public std::streambuf {
 public:
  ChunkedInput(const std::uint8_t* data, std::size_t size, std::size_t chunk,
               std::function<void()> on_wait = nullptr)
      : bytes_(new char[size == 0 ? 1 : size]),
        next_(bytes_.get()),
        end_(bytes_.get() + size),
        chunk_(chunk == 0 ? 1 : chunk),
        on_wait_(std::move(on_wait)) {
    for (std::size_t i = 0; i < size; ++i) bytes_[i] = static_cast<char>(data[i]);
    setg(next_, next_, next_);
  }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (on_wait_) on_wait_();
    if (next_ == end_) return traits_type::eof();
    std::size_t n = static_cast<std::size_t>(end_ - next_);
    if (n > chunk_) n = chunk_;
    setg(next_, next_, next_ + n);
    next_ += n;
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::unique_ptr<char[]> bytes_;
  char* next_;
  char* end_;
  std::size_t chunk_;
  std::function<void()> on_wait_;
};

}  // namespace mkmta::fuzz
