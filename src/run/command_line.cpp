/*
 * Sorts the program's arguments into a help request, a version request or a list of meta file
 * names, and supplies the texts for the first two.
 */
#include "run/command_line.h"

#include "common/version.h"

namespace mkmta {
namespace {

constexpr std::string_view kUsage =
    "Usage: mkmta [--help | --version]\n"
    "   or: mkmta [--] [META-FILE]...\n"
    "Builds a meta file (.mta) that describes a meteorological data file, asking\n"
    "question by question on standard output and reading one answer per line\n"
    "from standard input.\n"
    "\n"
    "Each META-FILE is used, in order, as the name of a meta file whose typed name\n"
    "is blank.\n"
    "\n"
    "Options, only as the first argument:\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and licence and exit\n"
    "  --         end of options: every later argument is a meta file name\n"
    "\n"
    "Exit status:\n"
    "  0  normal end\n"
    "  1  an answer could not be read as a number (syntax error, or out of range)\n"
    "  2  standard input ended before the run did\n"
    "  3  a meta file could not be opened or written\n"
    "  4  standard input could not be read, or standard output could not be written\n"
    "  5  internal error\n"
    "\n"
    "The manual: man mkmta\n";

}  // namespace

// Only the first argument can be an option. With "--" "--help" the list holds the name "--help",
// and an unrecognized first argument is itself taken as a name.
CommandLine parse_command_line(const std::vector<std::string>& arguments) {
  CommandLine line;
  auto names = arguments.begin();
  // Guards front(), which must not be called on an empty vector; without arguments the name list
  // is empty.
  if (!arguments.empty()) {
    const std::string& first = arguments.front();
    if (first == "--help") return {.request = CommandLine::Request::kHelp};
    if (first == "--version") return {.request = CommandLine::Request::kVersion};
    if (first == "--") ++names;
  }
  line.meta_file_names.assign(names, arguments.end());
  return line;
}

std::string_view usage_text() { return kUsage; }
std::string_view version_text() {
  // Static, so the returned view still has its characters after the call; the text is built once,
  // on first use.
  static const std::string text = version_text("mkmta");
  return text;
}

}  // namespace mkmta
