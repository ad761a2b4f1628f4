#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace mkmta {

// Exit statuses of a run. A normal end is 0; every run-ending failure has
// its own status so that scripts can tell them apart.
enum ExitStatus : int {
  kExitOk = 0,
  kExitBadAnswer = 1,     // an answer could not be read as its type
  kExitEndOfInput = 2,    // standard input ended before the run did
  kExitMetaFile = 3,      // a meta file could not be opened or written
  kExitConsole = 4,       // standard input or output failed
  kExitInternal = 5,      // anything unforeseen
};

// A failure that ends the run. Raised where it is found and caught once, by
// the run driver, which prints "mkmta: <what>" and returns `status`.
class RunError : public std::runtime_error {
 public:
  RunError(ExitStatus status, const std::string& what)
      : std::runtime_error(what), status_(status) {}
  ExitStatus status() const { return status_; }

 private:
  ExitStatus status_;
};

// Longest piece of an answer or name quoted in a diagnostic by default.
inline constexpr std::size_t kQuotedMax = 60;

// `text` for a diagnostic: control and non-ASCII bytes are shown as \xNN so
// that no input can drive the user's terminal, and text longer than
// `longest` is shortened.
std::string shown_for_diagnostic(std::string_view text, std::size_t longest = kQuotedMax);

// The same between apostrophes.
inline std::string quoted_for_diagnostic(std::string_view text,
                                         std::size_t longest = kQuotedMax) {
  return "'" + shown_for_diagnostic(text, longest) + "'";
}

}  // namespace mkmta
