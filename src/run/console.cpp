#include "run/console.h"

#include <cstdio>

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

void Console::integer_message(std::int32_t value) {
  char field[16];
  std::snprintf(field, sizeof field, "%12d", static_cast<int>(value));
  line(field);
}

void Console::line(std::string_view text) {
  out_.write(text);
  out_.write("\n");
}

}  // namespace mkmta
