// The answer reader: one table per answer type, each row an input and the
// value it must give, or the failure it must end the run with.

#include "dialogue/answer_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include "common/errors.h"

namespace mkmta {
namespace {

constexpr int kOk = -1;  // the read gives a value

struct IntegerCase {
  const char* input;
  // What the variable holds going into the read. Null answers must leave it alone, and rows such
  // as ".5" start from 9 so that the expected 0 proves a value was stored.
  std::int32_t before;
  std::int32_t expected;
  int status;  // kOk, or the ExitStatus the read fails with
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IntegerCase. Without it a failing row would be shown as a dump of the struct's bytes.
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class IntegerReads : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerReads, GiveTheValueOrEndTheRun) {
  const IntegerCase& c = GetParam();
  std::stringbuf in(c.input);
  AnswerReader reader(in, nullptr);
  std::int32_t value = c.before;
  if (c.status == kOk) {
    reader.read_integer(value);
    EXPECT_EQ(value, c.expected) << "input: " << c.input;
  } else {
    try {
      reader.read_integer(value);
      // Reached only if the read returned. It records the failure without throwing, so the handler
      // below sees nothing but what the reader threw.
      ADD_FAILURE() << "no failure for " << c.input << ", got " << value;
    } catch (const RunError& error) {
      EXPECT_EQ(error.status(), c.status) << c.input;
      // Both kinds of failure, a bad answer and the end of input, have to name where the answer
      // came from.
      EXPECT_NE(std::string(error.what()).find("standard input"), std::string::npos);
    }
  }
}

// Two rows rule out a detour through single precision: as a float, 8888.99999999999 would round up
// to 8889 and 2147483647.9 to 2147483648, one past the range. Cutting the fraction off the decimal
// value gives 8888 and 2147483647. A number too small to matter, 1e-50, is a valid 0, while one
// too large, 1e39, fails.
INSTANTIATE_TEST_SUITE_P(
    AnswerReader, IntegerReads,
    ::testing::Values(
        IntegerCase{"45\n", 0, 45, kOk}, IntegerCase{"-3\n", 0, -3, kOk},
        IntegerCase{"+7\n", 0, 7, kOk}, IntegerCase{"007\n", 0, 7, kOk},
        // Blank lines, blanks and tabs before the value are skipped.
        IntegerCase{"\n\n   \n\t 12\n", 0, 12, kOk},
        // Only the first value counts; it ends at blank, tab, comma, slash.
        IntegerCase{"3 7\n", 0, 3, kOk}, IntegerCase{"3\t7\n", 0, 3, kOk},
        IntegerCase{"3,7\n", 0, 3, kOk}, IntegerCase{"3/7\n", 0, 3, kOk},
        // Null values leave the variable as it was.
        IntegerCase{",\n", 8888, 8888, kOk}, IntegerCase{"  ,5\n", 41, 41, kOk},
        IntegerCase{"/\n", 41, 41, kOk}, IntegerCase{"/ 5\n", 41, 41, kOk},
        // Real-number tokens are truncated toward zero.
        IntegerCase{"45.9\n", 0, 45, kOk}, IntegerCase{"-901.2\n", 0, -901, kOk},
        IntegerCase{"-901.9\n", 0, -901, kOk}, IntegerCase{"8888.5\n", 0, 8888, kOk},
        IntegerCase{"8888.99999999999\n", 0, 8888, kOk},
        IntegerCase{"8.888E3\n", 0, 8888, kOk}, IntegerCase{"8.888d3\n", 0, 8888, kOk},
        IntegerCase{"8888q0\n", 0, 8888, kOk}, IntegerCase{"1.5e1\n", 0, 15, kOk},
        IntegerCase{"5.\n", 0, 5, kOk}, IntegerCase{".5\n", 9, 0, kOk},
        IntegerCase{"-0.5\n", 9, 0, kOk}, IntegerCase{"1e-50\n", 9, 0, kOk},
        IntegerCase{"2147483647.9\n", 0, 2147483647, kOk},
        // The signed 32-bit range, written both ways.
        IntegerCase{"2147483647\n", 0, std::numeric_limits<std::int32_t>::max(), kOk},
        IntegerCase{"-2147483648\n", 0, std::numeric_limits<std::int32_t>::min(), kOk},
        IntegerCase{"2147483648\n", 0, 0, kExitBadAnswer},
        IntegerCase{"-2147483649\n", 0, 0, kExitBadAnswer},
        IntegerCase{"99999999999999999999\n", 0, 0, kExitBadAnswer},
        IntegerCase{"3e9\n", 0, 0, kExitBadAnswer},
        IntegerCase{"1e39\n", 0, 0, kExitBadAnswer},
        // Tokens that are no number.
        IntegerCase{"abc\n", 0, 0, kExitBadAnswer}, IntegerCase{"5abc\n", 0, 0, kExitBadAnswer},
        IntegerCase{"1-2\n", 0, 0, kExitBadAnswer}, IntegerCase{"-\n", 0, 0, kExitBadAnswer},
        IntegerCase{"+\n", 0, 0, kExitBadAnswer}, IntegerCase{".\n", 0, 0, kExitBadAnswer},
        IntegerCase{"1e\n", 0, 0, kExitBadAnswer}, IntegerCase{"1e+\n", 0, 0, kExitBadAnswer},
        IntegerCase{"inf\n", 0, 0, kExitBadAnswer}, IntegerCase{"nan\n", 0, 0, kExitBadAnswer},
        IntegerCase{"true\n", 0, 0, kExitBadAnswer}, IntegerCase{".f.\n", 0, 0, kExitBadAnswer},
        IntegerCase{"2*5\n", 0, 0, kExitBadAnswer}, IntegerCase{"0x10\n", 0, 0, kExitBadAnswer},
        IntegerCase{"'5'\n", 0, 0, kExitBadAnswer},
        // The end of input, also after blank lines.
        IntegerCase{"", 0, 0, kExitEndOfInput}, IntegerCase{"\n  \n", 0, 0, kExitEndOfInput}));

struct RealCase {
  const char* input;
  float before;
  // Written as float literals, so the expected value is itself rounded from decimal to single
  // precision.
  float expected;
  int status;
};

void PrintTo(const RealCase& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class RealReads : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealReads, GiveTheSinglePrecisionValueOrEndTheRun) {
  const RealCase& c = GetParam();
  std::stringbuf in(c.input);
  AnswerReader reader(in, nullptr);
  float value = c.before;
  if (c.status == kOk) {
    reader.read_real(value);
    // Exact equality on purpose: a result one float away from the nearest one would mean the text
    // was rounded twice or wrongly.
    EXPECT_EQ(value, c.expected) << "input: " << c.input;
  } else {
    try {
      reader.read_real(value);
      ADD_FAILURE() << "no failure for " << c.input;
    } catch (const RunError& error) {
      EXPECT_EQ(error.status(), c.status) << c.input;
    }
  }
}

// 16777217 is 2^24 + 1, halfway between two floats, and goes to the even one, 16777216. At the top
// of the range 3.4028235e38 still rounds to the largest float, but 3.4028236e38 lies past the
// midpoint to 2^128 and fails. Underflow is no failure: 1e-50 replaces the 7 with 0.
INSTANTIATE_TEST_SUITE_P(
    AnswerReader, RealReads,
    ::testing::Values(
        RealCase{"45\n", 0, 45.0f, kOk}, RealCase{"38.5\n", 0, 38.5f, kOk},
        RealCase{"-5\n", 0, -5.0f, kOk}, RealCase{"8.888E3\n", 0, 8888.0f, kOk},
        RealCase{"8888.0\n", 0, 8888.0f, kOk}, RealCase{"1.5D0\n", 0, 1.5f, kOk},
        RealCase{"1.5q+1\n", 0, 15.0f, kOk}, RealCase{"25E-2\n", 0, 0.25f, kOk},
        // Rounded once from the decimal text to single precision.
        RealCase{"40.015\n", 0, 40.015f, kOk}, RealCase{"0.1\n", 0, 0.1f, kOk},
        RealCase{"16777217\n", 0, 16777216.0f, kOk},
        RealCase{"3.4028235e38\n", 0, 3.4028235e38f, kOk},
        RealCase{"1e-50\n", 7, 0.0f, kOk},
        RealCase{",\n", 12.5f, 12.5f, kOk}, RealCase{"/\n", 12.5f, 12.5f, kOk},
        RealCase{"3.4028236e38\n", 0, 0, kExitBadAnswer},
        RealCase{"1e39\n", 0, 0, kExitBadAnswer}, RealCase{"-1e39\n", 0, 0, kExitBadAnswer},
        RealCase{"abc\n", 0, 0, kExitBadAnswer}, RealCase{"1.2.3\n", 0, 0, kExitBadAnswer},
        RealCase{"1e\n", 0, 0, kExitBadAnswer}, RealCase{"inf\n", 0, 0, kExitBadAnswer},
        RealCase{"nan\n", 0, 0, kExitBadAnswer}, RealCase{"t\n", 0, 0, kExitBadAnswer},
        RealCase{"", 0, 0, kExitEndOfInput}));

struct TextCase {
  const char* input;
  const char* expected;  // the answer without its blank padding
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class NameReads : public ::testing::TestWithParam<TextCase> {};

TEST_P(NameReads, TakeTheTokenOrTheQuotedString) {
  const TextCase& c = GetParam();
  std::stringbuf in(c.input);
  AnswerReader reader(in, nullptr);
  // Filled with NUL bytes, not blanks, so the comparison fails if the read leaves the tail of the
  // string unpadded.
  std::string value(160, '\0');
  reader.read_chars(value, 160);
  ASSERT_EQ(value.size(), 160u);
  std::string expected = c.expected;
  // The read gives a field of fixed length: "site" comes back as 4 letters and 156 blanks.
  expected.resize(160, ' ');
  EXPECT_EQ(value, expected) << "input: " << c.input;
}

// Inside quotes, the quote that opened the string is written twice to stand for itself:
// 'it''s.mta' gives it's.mta. The other kind needs no doubling, as in 'a"b'. An empty quoted
// string is a value, not a null one, and gives 160 blanks, just as '   ' does.
INSTANTIATE_TEST_SUITE_P(
    AnswerReader, NameReads,
    ::testing::Values(
        TextCase{"site.mta\n", "site.mta"}, TextCase{"site 1.mta\n", "site"},
        TextCase{"data/site.mta\n", "data"}, TextCase{"a,b\n", "a"},
        TextCase{"'site 1.mta'\n", "site 1.mta"},
        TextCase{"'data/site 1.mta'\n", "data/site 1.mta"},
        TextCase{"\"a,b/c d\"\n", "a,b/c d"}, TextCase{"'it''s.mta'\n", "it's.mta"},
        TextCase{"\"say \"\"hi\"\"\"\n", "say \"hi\""}, TextCase{"'a\"b'\n", "a\"b"},
        // A quoted string may go on over the line end, which adds nothing.
        TextCase{"'con\ntinued.mta'\n", "continued.mta"},
        TextCase{"''\n", ""}, TextCase{"'   '\n", ""},
        // Windows line ends read like plain ones.
        TextCase{"site.mta\r\n", "site.mta"}, TextCase{"\r\n\r\nx.mta\r\n", "x.mta"},
        TextCase{"last.mta", "last.mta"}));

TEST(AnswerReader, CutsLongNamesToTheirLength) {
  std::string name(200, 'a');
  std::stringbuf in(name + "\n");
  AnswerReader reader(in, nullptr);
  // Starts empty, so the read has to set the size itself and not rely on the caller's.
  std::string value;
  reader.read_chars(value, 160);
  EXPECT_EQ(value, std::string(160, 'a'));
}

TEST(AnswerReader, OneCharacterAnswersKeepTheFirstCharacter) {
  struct {
    const char* input;
    char expected;
  } cases[] = {{"yes\n", 'y'},  {"Yellow\n", 'Y'}, {"meters\n", 'm'}, {"Kelvin\n", 'K'},
               {"''\n", ' '},   {"'n'\n", 'n'},    {",\n", 'q'},      {"/\n", 'q'},
               {"  x y\n", 'x'}, {"\r\nf\r\n", 'f'}};
  for (const auto& c : cases) {
    std::stringbuf in(c.input);
    AnswerReader reader(in, nullptr);
    // No row gives q as its answer, so a q afterwards means the variable was kept, as for "," and
    // "/". The empty quoted string stores a blank instead.
    char value = 'q';
    reader.read_char(value);
    EXPECT_EQ(value, c.expected) << "input: " << c.input;
  }
}

TEST(AnswerReader, EachReadStartsOnAFreshLine) {
  // The reads share one reader, as what one leaves behind on its line is what the next could
  // wrongly pick up: 7, 10, c and 11 must all be dropped, and the empty line after "3 7" skipped.
  std::stringbuf in("3 7\n\n9, 10\n'a b' c\n/ 11\n12\n");
  AnswerReader reader(in, nullptr);
  std::int32_t value = 0;
  reader.read_integer(value);
  EXPECT_EQ(value, 3);
  reader.read_integer(value);
  EXPECT_EQ(value, 9);
  std::string text;
  // Length 3 is just enough for the quoted text, blank included, so there is no padding to strip.
  reader.read_chars(text, 3);
  EXPECT_EQ(text, "a b");
  reader.read_integer(value);
  EXPECT_EQ(value, 9);  // the slash line gives nothing; 11 is dropped
  reader.read_integer(value);
  EXPECT_EQ(value, 12);
  EXPECT_THROW(reader.read_integer(value), RunError);
}

TEST(AnswerReader, AValueEndingAtTheLineEndDoesNotSwallowTheNextLine) {
  // The 1 is ended by the line end itself, so the line has no rest to drop. Discarding up to the
  // next line end regardless would lose the 2.
  std::stringbuf in("1\n2\n");
  AnswerReader reader(in, nullptr);
  std::int32_t a = 0, b = 0;
  reader.read_integer(a);
  reader.read_integer(b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

TEST(AnswerReader, AnUnclosedQuoteAtTheEndOfInputIsTheEndOfInput) {
  // A quoted string runs on over line ends, so the read looks for the closing quote until input is
  // used up. The status is therefore that of the end of input, not of a bad answer.
  std::stringbuf in("'never closed\n");
  AnswerReader reader(in, nullptr);
  std::string value;
  try {
    reader.read_chars(value, 160);
    FAIL() << "no failure";
  } catch (const RunError& error) {
    EXPECT_EQ(error.status(), kExitEndOfInput);
  }
}

TEST(AnswerReader, DiagnosticsNameTheConditionAndShowNoControlBytes) {
  // The bytes from \x1b to J are the terminal sequence that clears the screen. Copied raw into the
  // message they would act on the terminal of whoever reads it.
  std::stringbuf in("ab\x1b[2Jc\n");
  AnswerReader reader(in, nullptr);
  std::int32_t value = 0;
  try {
    reader.read_integer(value);
    FAIL() << "no failure";
  } catch (const RunError& error) {
    std::string what = error.what();
    EXPECT_NE(what.find("cannot read"), std::string::npos) << what;
    EXPECT_NE(what.find("standard input"), std::string::npos) << what;
    EXPECT_EQ(what.find('\x1b'), std::string::npos) << what;
  }
  // This token is a well-formed integer but exceeds 32 bits, so it needs other wording than a
  // token that is no number.
  std::stringbuf big("99999999999\n");
  AnswerReader range(big, nullptr);
  try {
    range.read_integer(value);
    FAIL() << "no failure";
  } catch (const RunError& error) {
    EXPECT_NE(std::string(error.what()).find("is out of range"), std::string::npos);
  }
}

// Output must be flushed before a read would wait, and only then.
TEST(AnswerReader, WaitsAreAnnouncedOnlyWhenNothingIsBuffered) {
  // Hands out one line per underflow(), as a terminal does, so the reader meets an empty buffer
  // after each line.
  class OneLineAtATime : public std::streambuf {
   public:
    explicit OneLineAtATime(std::string text) : text_(std::move(text)) {}

   protected:
    int_type underflow() override {
      // underflow() must return the current character without consuming it, and must not fetch
      // another line while this one has characters left.
      if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
      if (pos_ >= text_.size()) return traits_type::eof();
      std::size_t end = text_.find('\n', pos_);
      // The line keeps its line end. A last line without one runs to the end of the text.
      end = end == std::string::npos ? text_.size() : end + 1;
      line_ = text_.substr(pos_, end - pos_);
      pos_ = end;
      // The get area points into line_, so line_ may change only here, once its characters are
      // used up and the pointers are set anew.
      setg(line_.data(), line_.data(), line_.data() + line_.size());
      return traits_type::to_int_type(*gptr());
    }

   private:
    std::string text_;
    std::string line_;
    std::size_t pos_ = 0;
  };
  OneLineAtATime in("1\n2\n");
  int waits = 0;
  AnswerReader reader(in, [&] { ++waits; });
  std::int32_t value = 0;
  reader.read_integer(value);
  int after_first = waits;
  // A lower bound, not an exact count: the test does not fix how many waits one answer may
  // announce.
  EXPECT_GE(after_first, 1);
  reader.read_integer(value);
  EXPECT_GT(waits, after_first);  // the second line had to be waited for

  // A string buffer offers all its text from the start. The third line goes unread, so input is
  // still buffered after the second read and no wait is due.
  std::stringbuf buffered("1\n2\n3\n");
  int buffered_waits = 0;
  AnswerReader fast(buffered, [&] { ++buffered_waits; });
  fast.read_integer(value);
  fast.read_integer(value);
  EXPECT_EQ(buffered_waits, 0);
}

// A diagnostic names the line of standard input the answer stands on, or
// where input ended, and the question it answered.
TEST(AnswerReader, DiagnosticsNameTheLineAndTheQuestion) {
  enum class Read { kInteger, kReal, kName };
  struct {
    const char* input;
    int good_reads;  // integer reads that succeed first
    Read failing;
    const char* question;
    const char* what;
  } cases[] = {
      {"abc\n", 0, Read::kInteger, "AIR TEMPERATURE data column",
       "standard input:1: cannot read 'abc' as an integer answer (AIR TEMPERATURE data column)"},
      {"1\n\n  \n c\n", 1, Read::kInteger, "Q",
       "standard input:4: cannot read 'c' as an integer answer (Q)"},
      {"1 2\n3, 4\n/ 5\nx\n", 3, Read::kInteger, "Q",
       "standard input:4: cannot read 'x' as an integer answer (Q)"},
      {"\r\n\r\nabc\r\n", 0, Read::kReal, "site latitude",
       "standard input:3: cannot read 'abc' as a real answer (site latitude)"},
      {"99999999999\n", 0, Read::kInteger, "Q",
       "standard input:1: '99999999999' is out of range for an integer answer (Q)"},
      {"5\n1e39\n", 1, Read::kReal, "Q",
       "standard input:2: '1e39' is out of range for a real answer (Q)"},
      {"1\n2\n", 2, Read::kInteger, "another met file, yes or no",
       "standard input:3: end of file while reading an answer (another met file, yes or no)"},
      {"1\n2", 2, Read::kInteger, "Q", "standard input:2: end of file while reading an answer (Q)"},
      {"1\n'never\nclosed\n", 1, Read::kName, "meta file name",
       "standard input:2: end of file while reading a quoted answer (meta file name)"},
      {"abc\n", 0, Read::kInteger, "", "standard input:1: cannot read 'abc' as an integer answer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::stringbuf in(c.input);
    AnswerReader reader(in, nullptr);
    std::int32_t integer = 0;
    // A null answer such as "/ 5" counts as a good read, as it returns normally. The question
    // "earlier" must not turn up in the failure: each read brings its own.
    for (int i = 0; i < c.good_reads; ++i) reader.read_integer(integer, "earlier");
    float real = 0;
    std::string name;
    try {
      switch (c.failing) {
        case Read::kInteger:
          reader.read_integer(integer, c.question);
          break;
        case Read::kReal:
          reader.read_real(real, c.question);
          break;
        case Read::kName:
          reader.read_chars(name, 160, c.question);
          break;
      }
      ADD_FAILURE() << "no failure";
    } catch (const RunError& error) {
      // The whole message is compared, so a change to its wording, line number or quoting has to
      // be made in the table as well.
      EXPECT_EQ(std::string(error.what()), c.what);
    }
  }
}

// The rest of the line of an unquoted name cut at a blank, comma or slash
// is kept, for a diagnostic that shows the whole name; quoted names and
// names that end the line are their own line.
TEST(AnswerReader, TheLineOfANameAnswerIsKept) {
  // The kept line loses blanks, tabs and the carriage return at its ends but not those inside: "
  // site 1.mta   " becomes "site 1.mta". After a quoted name the rest, here "more", is not part of
  // it. A null answer keeps the old name and gives an empty line.
  struct {
    const char* input;
    const char* name;
    const char* line;
  } cases[] = {
      {"../station/kbdu.mta\n", "..", "../station/kbdu.mta"},
      {"  site 1.mta   \n", "site", "site 1.mta"},
      {"a,b\t\r\n", "a", "a,b"},
      {"'site 1.mta' more\n", "site 1.mta", "site 1.mta"},
      {"site.mta\n", "site.mta", "site.mta"},
      {"/ rest\n", "kept", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    // The added line shows whether keeping the rest of the answer's line also consumed it, no more
    // and no less.
    std::stringbuf in(std::string(c.input) + "42\n");
    AnswerReader reader(in, nullptr);
    std::string name = "kept";
    reader.read_chars(name, 160);
    // Strips the padding to 160. For a name of blanks alone, npos + 1 wraps to 0 and the whole
    // string is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(reader.answer_line(), c.line);
    std::int32_t next = 0;
    reader.read_integer(next);
    EXPECT_EQ(next, 42) << "the next read takes the next line";
  }
}

}  // namespace
}  // namespace mkmta
