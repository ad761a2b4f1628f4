// How console text is rendered.

#include "dialogue/console.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "support/harness.h"

namespace mkmta {
namespace {

// Compares the exact text that console calls produce, from plain prompts and notices to the
// dialogue around a failed read. The rendering tests use a harness with no input. The reading
// tests build a Console on their own string buffer and sink, so they control which answers are
// waiting and can see what was written.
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
  // Text counts as shown once flush has moved it out of pending, so output that was written but
  // not yet flushed stays apart from what a user would see.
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
  std::stringbuf in("1\n");
  CountingSink out;
  Console console(in, out);
  console.prompt({" Question..."});
  std::int32_t value = 0;
  console.read_integer(value);
  EXPECT_EQ(out.flushes, 0) << "the answer was already waiting";
  console.prompt({" Next..."});
  // The input is used up by now, so this read has to wait: it must flush both prompts first and
  // then throw at the end of input.
  EXPECT_THROW(console.read_integer(value), RunError);
  EXPECT_EQ(out.shown, "\n Question...\n Next...") << "shown before waiting";
}

}  // namespace
}  // namespace mkmta

namespace mkmta {
namespace {

// Answers typed at a terminal: one that cannot be read is refused and the
// same prompt shown again; anything else still ends the read as before.
TEST(Console, AtATerminalAnUnreadableAnswerIsAskedAgain) {
  // Three answers are refused before 45: a word, an escape sequence and 2147483648, one more than
  // a 32-bit integer holds. For the real, 1e39 is too large for a float, and its whole line is
  // dropped, so the x does not cause a second refusal.
  std::stringbuf in("three\n\x1b[A\n2147483648\n45\n1e39 x\n-2.5\n");
  test::StringSink out;
  Console console(in, out, Terminal{.input = true});
  std::int32_t integer = 7;
  console.prompt({" First line", " Enter the number..."});
  console.read_integer(integer);
  EXPECT_EQ(integer, 45);
  float real = 0;
  console.prompt({" Enter the value..."});
  console.read_real(real);
  EXPECT_EQ(real, -2.5f);
  const std::string first = "\n First line\n Enter the number...";
  const std::string again = " Cannot read that answer, try again.\n";
  EXPECT_EQ(out.text(), first + again + first + again + first + again + first +
                            "\n Enter the value..." + again + "\n Enter the value...");
  EXPECT_THROW(console.read_integer(integer), RunError) << "the end of input still ends it";
}

TEST(Console, WithoutATerminalAnUnreadableAnswerEndsTheRead) {
  std::stringbuf in("three\n45\n");
  test::StringSink out;
  Console console(in, out);
  std::int32_t integer = 7;
  console.prompt({" Enter the number..."});
  // The 45 on the next line would be readable, yet the read throws instead of trying it, and the
  // variable keeps its 7.
  EXPECT_THROW(console.read_integer(integer), UnreadableAnswer);
  EXPECT_EQ(integer, 7);
  EXPECT_EQ(out.text(), "\n Enter the number...");
}

}  // namespace
}  // namespace mkmta
