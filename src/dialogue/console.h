#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>

#include "dialogue/answer_reader.h"
#include "dialogue/output_sink.h"

namespace mkmta {

// Texts of the dialogue are tables of lines: `constexpr Lines kText[] = {...}`.
using Lines = std::string_view;

// The console dialogue: the three ways text is written and the answer reads.
//  - prompt: a line end, then the lines joined by line ends, the last left
//    open so the answer is typed right after it;
//  - notice: every line followed by a line end;
//  - message: a blank, the text, a line end.
// Output is buffered and flushed only when a read would have to wait for
// input, so a user always sees the prompt before the program waits.
class Console {
 public:
  Console(std::streambuf& in, OutputSink& out);

  void prompt(std::span<const std::string_view> lines);
  void prompt(std::initializer_list<std::string_view> lines) {
    prompt(std::span<const std::string_view>(lines.begin(), lines.size()));
  }
  void notice(std::span<const std::string_view> lines);
  void notice(std::initializer_list<std::string_view> lines) {
    notice(std::span<const std::string_view>(lines.begin(), lines.size()));
  }
  void message(std::string_view text);
  // Text as it stands, then a line end.
  void line(std::string_view text);
  void empty_line() { line({}); }
  // Text as it stands, with no line end.
  void text(std::string_view text) { out_.write(text); }

  void read_integer(std::int32_t& value) { reader_.read_integer(value); }
  void read_real(float& value) { reader_.read_real(value); }
  void read_char(char& value) { reader_.read_char(value); }
  void read_chars(std::string& value, std::size_t length) { reader_.read_chars(value, length); }

  void flush() { out_.flush(); }

 private:
  OutputSink& out_;
  AnswerReader reader_;
};

}  // namespace mkmta
