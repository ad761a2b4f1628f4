// Fuzzes the answer reader. The input is a small header and the console
// input:
//   byte 0      low 4 bits: number n of read selectors; high 4 bits: the size
//               less one of the pieces the input is handed out in (1 to 16);
//   bytes 1..n  one selector per read, used in turn (low 2 bits: integer,
//               real, one character, 160 characters); with none, the four
//               reads take turns;
//   the rest    the console input.
// Reads go on until one ends the run with RunError.
//
// Two readers take the same input in step: the first, fed in small pieces,
// does the selected read; the second, fed all at once, does the read of the
// other type of the same family (real for integer, 160 characters for one
// character, and back). Both families split the input into tokens the same
// way, so the readers stay on the same token, and the two results must
// agree: an integer is the real value truncated toward zero, a one-character
// answer is the first character of the 160-character one, and both fail or
// supply no value together.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "dialogue/answer_reader.h"
#include "common/errors.h"

namespace {

using mkmta::AnswerReader;
using mkmta::RunError;
using mkmta::fuzz::ChunkedInput;
using mkmta::fuzz::require;

enum class Read { kInteger, kReal, kChar, kChars };

constexpr std::size_t kNameLength = 160;
// Values the variables hold before a read; a read that supplies no value
// leaves them. No token reads as NaN and none gives an empty 160-character
// answer, so those two tell a null value apart exactly.
constexpr std::int32_t kIntegerBefore = 123456789;
constexpr char kCharBefore = '\x01';

struct Outcome {
  bool failed = false;
  int status = 0;
  std::string what;
};

// "standard input:<line>: ..." with a line number from 1.
bool names_input_line(const std::string& what) {
  constexpr std::string_view kStart = "standard input:";
  if (what.rfind(kStart, 0) != 0) return false;
  std::size_t digits = what.find_first_not_of("0123456789", kStart.size());
  return digits != std::string::npos && digits > kStart.size() && what[kStart.size()] != '0' &&
         what.compare(digits, 2, ": ") == 0;
}

template <typename ReadOnce>
Outcome attempt(ReadOnce read_once) {
  try {
    read_once();
    return {};
  } catch (const RunError& error) {
    Outcome outcome{true, error.status(), error.what()};
    require(outcome.status == mkmta::kExitBadAnswer || outcome.status == mkmta::kExitEndOfInput,
            "a read fails only for a bad answer or the end of input");
    require(names_input_line(outcome.what), "a read failure names its line of standard input");
    // At most 60 characters of the answer are quoted, each at most 4 wide.
    require(outcome.what.size() <= 400, "a diagnostic stays short");
    for (unsigned char c : outcome.what) {
      require(c >= 0x20 && c <= 0x7e, "a diagnostic holds printable characters only");
    }
    return outcome;
  }
}

bool is_syntax(const Outcome& o) { return o.what.find(": cannot read '") != std::string::npos; }
bool is_range(const Outcome& o) { return o.what.find("' is out of range for ") != std::string::npos; }

// The integer and the real read of one token.
void check_numbers(const Outcome& integer_read, std::int32_t integer, const Outcome& real_read,
                   float real) {
  if (integer_read.failed && real_read.failed) {
    require(integer_read.status == real_read.status, "integer and real reads fail alike");
    require(is_syntax(integer_read) == is_syntax(real_read),
            "a token is a number for both reads or for neither");
    return;
  }
  require(!real_read.failed, "a token read as an integer is also read as a real");
  if (integer_read.failed) {
    // Only a value beyond the 32-bit range is a real but no integer.
    require(integer_read.status == mkmta::kExitBadAnswer && is_range(integer_read),
            "an integer read fails alone only for the range");
    require(std::fabs(real) >= 2147483648.0f, "an integer out of range is a large real");
    return;
  }
  if (std::isnan(real)) {
    require(integer == kIntegerBefore, "a null value is null for both reads");
    return;
  }
  require(std::isfinite(real), "a real answer is finite");
  // integer = trunc(x) and real = x rounded once to single precision.
  if (integer != 0) require((integer > 0) == (real > 0), "truncation keeps the sign");
  double magnitude = std::fabs(static_cast<double>(real));
  double ulp = std::nextafter(std::fabs(real), std::numeric_limits<float>::infinity()) -
               std::fabs(real);
  double gap = std::fabs(static_cast<double>(real) - static_cast<double>(integer));
  require(gap < 1.0 + ulp, "the integer is the real value truncated toward zero");
  require(std::fabs(static_cast<double>(integer)) <= magnitude + ulp,
          "truncation never grows the magnitude");
}

// The one-character and the 160-character read of one token.
void check_text(const Outcome& char_read, char one, const Outcome& chars_read,
                const std::string& text) {
  if (char_read.failed || chars_read.failed) {
    require(char_read.failed && chars_read.failed, "character reads fail together");
    require(char_read.status == chars_read.status && char_read.what == chars_read.what,
            "character reads fail alike");
    return;
  }
  if (text.empty()) {
    require(one == kCharBefore, "a null value is null for both reads");
    return;
  }
  require(text.size() == kNameLength, "a character answer has exactly its length");
  require(one == text[0], "a one-character answer is the first character of the token");
  require(text.find('\n') == std::string::npos, "no line end inside a character answer");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t selector_count = data[0] & 0x0f;
  std::size_t chunk = (data[0] >> 4) + 1u;
  if (selector_count > size - 1) selector_count = size - 1;
  std::vector<Read> reads;
  for (std::size_t i = 0; i < selector_count; ++i) {
    reads.push_back(static_cast<Read>(data[1 + i] & 3));
  }
  if (reads.empty()) reads = {Read::kInteger, Read::kReal, Read::kChar, Read::kChars};
  const std::uint8_t* text = data + 1 + selector_count;
  std::size_t text_size = size - 1 - selector_count;

  // The reader must announce every wait before the input is asked for more.
  bool announced = false;
  ChunkedInput pieces(text, text_size, chunk, [&] {
    require(announced, "the reader waits for input only after announcing it");
    announced = false;
  });
  ChunkedInput whole(text, text_size, text_size);
  AnswerReader selected(pieces, [&] { announced = true; });
  AnswerReader other(whole, nullptr);

  for (std::size_t i = 0;; ++i) {
    Read read = reads[i % reads.size()];
    AnswerReader& integer_reader = read == Read::kInteger ? selected : other;
    AnswerReader& real_reader = read == Read::kInteger ? other : selected;
    AnswerReader& char_reader = read == Read::kChar ? selected : other;
    AnswerReader& chars_reader = read == Read::kChar ? other : selected;
    Outcome first, second;
    if (read == Read::kInteger || read == Read::kReal) {
      std::int32_t integer = kIntegerBefore;
      float real = std::numeric_limits<float>::quiet_NaN();
      first = attempt([&] { integer_reader.read_integer(integer); });
      second = attempt([&] { real_reader.read_real(real); });
      check_numbers(first, integer, second, real);
    } else {
      char one = kCharBefore;
      std::string name;
      first = attempt([&] { char_reader.read_char(one); });
      second = attempt([&] { chars_reader.read_chars(name, kNameLength); });
      check_text(first, one, second, name);
    }
    if (first.failed || second.failed) break;
  }
  return 0;
}
