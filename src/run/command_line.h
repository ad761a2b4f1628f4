#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mkmta {

// What the arguments ask for. Only the first argument can be an option:
// "--help" or "--version", or "--", which ends the options and is no name
// itself. Every other argument names a meta file.
struct CommandLine {
  enum class Request { kRun, kHelp, kVersion } request = Request::kRun;
  std::vector<std::string> meta_file_names = {};
};

CommandLine parse_command_line(const std::vector<std::string>& arguments);

// The texts that --help and --version print.
std::string_view usage_text();
std::string_view version_text();

}  // namespace mkmta
