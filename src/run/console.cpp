#include "run/console.h"

#include <algorithm>
#include <charconv>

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
  // Every 32-bit value, sign included, fits the 12 characters. Formatted by
  // hand: the usage listing writes dozens of these per met file.
  char digits[12];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  std::size_t size = static_cast<std::size_t>(end - digits);
  char field[12];
  std::fill(field, field + sizeof field - size, ' ');
  std::copy(digits, end, field + sizeof field - size);
  line(std::string_view(field, sizeof field));
}

void Console::line(std::string_view text) {
  out_.write(text);
  out_.write("\n");
}

}  // namespace mkmta
