#pragma once

#include <array>
#include <streambuf>
#include <string>

#include "dialogue/output_sink.h"

namespace mkmta {

// Reads a file descriptor (standard input) through a large buffer. A read
// error throws RunError, so it is never mistaken for the end of input.
class FdSource final : public std::streambuf {
 public:
  explicit FdSource(int fd) : fd_(fd) {}

 protected:
  int_type underflow() override;

 private:
  int fd_;
  std::array<char, 65536> buffer_{};
};

// Writes a file descriptor (standard output) through a large buffer that is
// emptied when full and on flush(). A write error throws RunError.
class FdSink final : public OutputSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  void write(std::string_view text) override;
  void flush() override;

 private:
  void write_out(std::string_view text);

  int fd_;
  std::array<char, 65536> buffer_{};
  std::size_t used_ = 0;
};

}  // namespace mkmta
