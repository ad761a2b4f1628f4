#pragma once

// How a diagnostic or a report shows text that came from outside (an
// argument, a file name, an answer, a line of a file): every byte that is not
// printable ASCII is written as \xNN, so that no input can drive the user's
// terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace mkmta {

// Longest piece of an answer or name quoted in a diagnostic by default.
inline constexpr std::size_t kQuotedMax = 60;

// `text` escaped; text longer than `longest` bytes is cut there and ends in
// "...".
std::string shown_for_diagnostic(std::string_view text, std::size_t longest = kQuotedMax);

// The same between apostrophes.
inline std::string quoted_for_diagnostic(std::string_view text,
                                         std::size_t longest = kQuotedMax) {
  return "'" + shown_for_diagnostic(text, longest) + "'";
}

// All of `text`, escaped.
inline std::string printable(std::string_view text) {
  return shown_for_diagnostic(text, std::string_view::npos);
}

}  // namespace mkmta
