#pragma once

// The options every program of the suite takes: --help, --version, and "--",
// after which no argument is an option.

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace mkmta {

// What a command line asks of a program: its work, or only a text.
enum class Request { kRun, kHelp, kVersion };

inline constexpr std::string_view kEndOfOptions = "--";

// kHelp for "--help", kVersion for "--version", kRun for any other argument.
Request request_of(std::string_view argument);

// What read_options() does with the arguments that are not --help, -h,
// --version or "--".
struct OptionReaders {
  // An operand: "-", an argument that does not begin with '-', or any
  // argument after "--".
  std::function<void(const std::string& operand)> operand;
  // Any other option, arguments[index]; one that takes its value from the
  // next argument advances `index` past it.
  std::function<void(std::size_t& index)> option;
};

// Reads the options of mkmta-check and mkmta-answers, which may stand
// anywhere: "--help" or "-h" asks for help, "--version" for the version (help
// wins when both are given), "--" ends the options; the rest goes to
// `readers` in order. What they throw ends the reading.
Request read_options(const std::vector<std::string>& arguments, const OptionReaders& readers);

// Writes `text`, the answer to --help or --version, to `out` and flushes it.
// False when it could not be written.
bool show_text(std::ostream& out, std::string_view text);

}  // namespace mkmta
