#include "dialogue/console.h"

namespace mkmta {

Console::Console(std::streambuf& in, OutputSink& out)
    : out_(out), reader_(in, [this] { out_.flush(); }) {}

void Console::prompt(std::span<const std::string_view> lines) {
  for (std::string_view text : lines) {
    out_.write("\n");
    out_.write(text);
  }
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
}

}  // namespace mkmta
