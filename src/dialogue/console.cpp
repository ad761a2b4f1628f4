/*
 * Writes the dialogue to the sink and tracks in `line_open_` whether the last text still lacks its
 * line end, so that end_open_line() adds one only when it is due.
 */
#include "dialogue/console.h"

namespace mkmta {

Console::Console(std::streambuf& in, OutputSink& out, Terminal terminal)
    : out_(out), reader_(in, [this] { out_.flush(); }), terminal_(terminal) {}

void Console::prompt(std::span<const std::string_view> lines) {
  // Without `terminal_.input` no prompt is stored, so ask_again() has none to repeat.
  if (terminal_.input) last_prompt_.clear();
  for (std::string_view text : lines) {
    out_.write("\n");
    out_.write(text);
    if (terminal_.input) last_prompt_.append("\n").append(text);
    line_open_ = true;
  }
}

void Console::ask_again() {
  message("Cannot read that answer, try again.");
  out_.write(last_prompt_);
}

void Console::notice(std::span<const std::string_view> lines) {
  for (std::string_view text : lines) line(text);
}

void Console::message(std::string_view text) {
  out_.write(" ");
  line(text);
}

void Console::line(std::string_view text) {
  out_.write(text);
  out_.write("\n");
  line_open_ = false;
}

void Console::text(std::string_view text) {
  out_.write(text);
  // Empty text changes nothing on screen, and back() needs at least one character.
  if (!text.empty()) line_open_ = text.back() != '\n';
}

void Console::end_open_line() {
  if (line_open_) line({});
}

}  // namespace mkmta
