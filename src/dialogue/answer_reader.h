#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "dialogue/number_token.h"

namespace mkmta {

// An answer that cannot be read as the question's type (status
// kExitBadAnswer); the rest of its line has been passed over.
class UnreadableAnswer : public RunError {
 public:
  using RunError::RunError;
};

// Reads one answer per call from the console input, by the rules every
// question shares:
//  - each read starts on a fresh line (the rest of the previous answer's line
//    is dropped) and skips blanks, tabs and empty lines;
//  - a value ends at a blank, tab, comma, slash or line end; only the first
//    value of a line counts;
//  - a comma in place of the value, or a slash, supplies no value and leaves
//    the variable as it was;
//  - a carriage return before a line feed belongs to the line end.
// An answer that cannot be read throws UnreadableAnswer; the end of input
// and a read error throw RunError. Their diagnostics name the answer's line
// in standard input and, when the read is given one, the question:
// "standard input:57: cannot read 'c' as an integer answer (AIR TEMPERATURE
// data column)".
class AnswerReader {
 public:
  // `before_wait` runs whenever no more input is buffered, right before a
  // read that may block, so that pending output reaches the user first.
  AnswerReader(std::streambuf& in, std::function<void()> before_wait);

  // Each read takes the short name of its question for its diagnostics.
  // An integer token, or a real-number token truncated toward zero.
  void read_integer(std::int32_t& value, std::string_view question = {});
  // An integer or real-number token, rounded to single precision.
  void read_real(float& value, std::string_view question = {});
  // A quoted string or a literal token, cut or blank-padded to `length`.
  void read_chars(std::string& value, std::size_t length, std::string_view question = {});
  // A one-character answer: the first character of the token.
  void read_char(char& value, std::string_view question = {});
  // A one-character answer, like read_char, that also returns the whole
  // token it came from (empty for a null value). The text stays valid until
  // the next read.
  std::string_view read_word(char& value, std::string_view question = {});

  // The line the last read_chars answer came from, from its first character
  // to the line end without trailing blanks: for an unquoted name cut at a
  // blank, comma or slash, the whole name the user meant. Empty after a null
  // value.
  const std::string& answer_line() const { return answer_line_; }

 private:
  // An integer or real read: `parse` turns the token into a value.
  template <typename Value, typename Parse>
  void read_number(Value& value, std::string_view kind, std::string_view question, Parse parse);
  // Reads the next token into `token_`; false for a null value.
  bool next_token(bool quotes_allowed);
  void read_quoted(char mark);
  void append(int c);
  int peek();
  int get();
  int next_from_input();
  int peek_input();
  // "standard input:<line>: " and " (<question>)" around a diagnostic.
  std::string diagnostic(std::string_view what) const;
  [[noreturn]] void fail(NumberError error, std::string_view kind) const;

  std::streambuf& in_;
  std::function<void()> before_wait_;
  int lookahead_;
  bool has_lookahead_ = false;
  bool drop_rest_of_line_ = false;
  std::string token_;
  bool token_too_long_ = false;
  bool token_quoted_ = false;
  long line_ends_read_ = 0;
  long token_line_ = 0;  // the line the current answer starts on, from 1
  std::string_view question_;  // the question of the read under way only
  std::string answer_line_;
};

}  // namespace mkmta
