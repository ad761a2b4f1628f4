// How console text is rendered.

#include "dialogue/console.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "support/harness.h"

namespace mkmta {
namespace {

TEST(Console, PromptStartsWithALineEndAndLeavesTheLastLineOpen) {
  test::Harness h("");
  h.console.prompt({" first line", " second...", " third..."});
  EXPECT_EQ(h.out.text(), "\n first line\n second...\n third...");
}

TEST(Console, NoticeEndsEveryLineAndKeepsEmptyLines) {
  test::Harness h("");
  h.console.notice({"", " text", "   indented", ""});
  EXPECT_EQ(h.out.text(), "\n text\n   indented\n\n");
}

TEST(Console, MessageIsABlankTheTextAndALineEnd) {
  test::Harness h("");
  h.console.message("Wrong units, try again.");
  EXPECT_EQ(h.out.text(), " Wrong units, try again.\n");
}

// Output is flushed before a read has to wait, not before every read.
TEST(Console, FlushesBeforeWaitingForInput) {
  // Text waits in pending until flush() moves it to shown, so shown holds just what a user at a
  // terminal would have seen so far.
  class CountingSink final : public OutputSink {
   public:
    void write(std::string_view text) override { pending += text; }
    void flush() override {
      shown += pending;
      pending.clear();
      ++flushes;
    }
    std::string pending, shown;
    int flushes = 0;
  };
  // One answer for two reads: the first finds it buffered, while the second finds nothing left, so
  // the console has to flush and then fails at the end of input.
  std::stringbuf in("1\n");
  CountingSink out;
  Console console(in, out);
  console.prompt({" Question..."});
  std::int32_t value = 0;
  console.read_integer(value);
  EXPECT_EQ(out.flushes, 0) << "the answer was already waiting";
  console.prompt({" Next..."});
  EXPECT_THROW(console.read_integer(value), RunError);
  // Both prompts come out with the single flush, since the first was still pending when the second
  // was written. Each brings its own leading line end.
  EXPECT_EQ(out.shown, "\n Question...\n Next...") << "shown before waiting";
}

}  // namespace
}  // namespace mkmta
