#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace mkmta {

// Reads one answer per call from the console input, by the rules every
// question shares:
//  - each read starts on a fresh line (the rest of the previous answer's line
//    is dropped) and skips blanks, tabs and empty lines;
//  - a value ends at a blank, tab, comma, slash or line end; only the first
//    value of a line counts;
//  - a comma in place of the value, or a slash, supplies no value and leaves
//    the variable as it was;
//  - a carriage return before a line feed belongs to the line end.
// An answer that cannot be read, the end of input and a read error throw
// RunError.
class AnswerReader {
 public:
  // `before_wait` runs whenever no more input is buffered, right before a
  // read that may block, so that pending output reaches the user first.
  AnswerReader(std::streambuf& in, std::function<void()> before_wait);

  // An integer token, or a real-number token truncated toward zero.
  void read_integer(std::int32_t& value);
  // An integer or real-number token, rounded to single precision.
  void read_real(float& value);
  // A quoted string or a literal token, cut or blank-padded to `length`.
  void read_chars(std::string& value, std::size_t length);
  // A one-character answer: the first character of the token.
  void read_char(char& value);

 private:
  // An integer or real read: `parse` turns the token into a value.
  template <typename Value, typename Parse>
  void read_number(Value& value, std::string_view kind, Parse parse);
  // Reads the next token into `token_`; false for a null value.
  bool next_token(bool quotes_allowed);
  void read_quoted(char mark);
  void append(int c);
  int peek();
  int get();
  int next_from_input();
  int peek_input();

  std::streambuf& in_;
  std::function<void()> before_wait_;
  int lookahead_;
  bool has_lookahead_ = false;
  bool drop_rest_of_line_ = false;
  std::string token_;
  bool token_too_long_ = false;
};

}  // namespace mkmta
