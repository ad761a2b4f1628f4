// Standard output through a file descriptor.

#include "dialogue/fd_streams.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

namespace mkmta {
namespace {

// Everything the other end of a pipe receives until it is closed.
std::string drain(int fd) {
  std::string received;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) received.append(buffer, n);
  return received;
}

// An empty line's text reaches the sink as a view with no pointer at all
// (Console::empty_line); it writes nothing and spoils nothing around it.
TEST(FdSink, EmptyTextWritesNothing) {
  const std::string_view none;  // no pointer, no size
  struct {
    std::vector<std::string_view> pieces;
    const char* expected;
  } cases[] = {
      {{none}, ""},
      {{none, "a"}, "a"},
      {{"a", none, "b"}, "ab"},
      {{" text", none, "\n", none}, " text\n"},
  };
  for (const auto& c : cases) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    {
      FdSink sink(ends[1]);
      for (std::string_view piece : c.pieces) sink.write(piece);
      sink.flush();
    }
    ::close(ends[1]);
    EXPECT_EQ(drain(ends[0]), c.expected);
    ::close(ends[0]);
  }
}

}  // namespace
}  // namespace mkmta
