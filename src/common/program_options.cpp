/*
 * Sorts a command line in one pass: operands and unknown options go to the caller's readers as
 * they come, while help and version are noted until the end.
 */
#include "common/program_options.h"

namespace mkmta {

Request request_of(std::string_view argument) {
  if (argument == "--help") return Request::kHelp;
  if (argument == "--version") return Request::kVersion;
  return Request::kRun;
}

Request read_options(const std::vector<std::string>& arguments, const OptionReaders& readers) {
  bool help = false;
  bool version = false;
  bool options = true;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Tested first, so that after "--" even a second "--" or "--help" is an operand.
    if (!options || argument == "-" || !argument.starts_with("-")) {
      readers.operand(argument);
    } else if (argument == kEndOfOptions) {
      options = false;
    } else if (argument == "-h" || request_of(argument) == Request::kHelp) {
      help = true;
    } else if (request_of(argument) == Request::kVersion) {
      version = true;
    } else {
      // The loop still adds one after this call, so an index left on the option's value resumes
      // after it.
      readers.option(i);
    }
  }
  if (help) return Request::kHelp;
  return version ? Request::kVersion : Request::kRun;
}

bool show_text(std::ostream& out, std::string_view text) {
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace mkmta
