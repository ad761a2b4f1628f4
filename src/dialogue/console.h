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

// Which ends of the console are terminals (isatty), as far as the dialogue
// cares.
struct Terminal {
  // Answers are typed: one that cannot be read is refused and its question
  // asked again, instead of ending the run.
  bool input = false;
  // The dialogue is on a screen: a diagnostic that would follow a prompt on
  // its line starts a line of its own.
  bool output = false;
};

// The console dialogue: the three ways text is written and the answer reads.
//  - prompt: a line end, then the lines joined by line ends, the last left
//    open so the answer is typed right after it;
//  - notice: every line followed by a line end;
//  - message: a blank, the text, a line end.
// Output is buffered and flushed only when a read would have to wait for
// input, so a user always sees the prompt before the program waits.
// With a terminal for input, a numeric answer that cannot be read draws the
// message "Cannot read that answer, try again." and the last prompt again.
class Console {
 public:
  Console(std::streambuf& in, OutputSink& out, Terminal terminal = {});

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
  void text(std::string_view text);

  // The reads of the answer reader; `question` names the question in
  // diagnostics.
  void read_integer(std::int32_t& value, std::string_view question = {}) {
    read_until_readable([&] { reader_.read_integer(value, question); });
  }
  void read_real(float& value, std::string_view question = {}) {
    read_until_readable([&] { reader_.read_real(value, question); });
  }
  void read_char(char& value, std::string_view question = {}) {
    reader_.read_char(value, question);
    answered();
  }
  std::string_view read_word(char& value, std::string_view question = {}) {
    std::string_view word = reader_.read_word(value, question);
    answered();
    return word;
  }
  void read_chars(std::string& value, std::size_t length, std::string_view question = {}) {
    reader_.read_chars(value, length, question);
    answered();
  }
  // See AnswerReader::answer_line.
  const std::string& answer_line() const { return reader_.answer_line(); }

  // Ends the line that a prompt left open, if it is, so that what is shown
  // next (a diagnostic, a warning) starts a line of its own.
  void end_open_line();

  void flush() { out_.flush(); }

 private:
  template <typename Read>
  void read_until_readable(Read read) {
    for (;;) {
      try {
        read();
        answered();
        return;
      } catch (const UnreadableAnswer&) {
        if (!terminal_.input) throw;
      }
      answered();
      ask_again();
    }
  }
  void ask_again();
  // An answer typed at a terminal ends its line on the screen; one read
  // from elsewhere shows nothing, and the prompt's line stays open.
  void answered() {
    if (terminal_.input) line_open_ = false;
  }

  OutputSink& out_;
  AnswerReader reader_;
  Terminal terminal_;
  std::string last_prompt_;  // kept only when answers are typed at a terminal
  bool line_open_ = false;   // the last output left its line open
};

}  // namespace mkmta
