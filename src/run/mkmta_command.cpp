/*
 * Turns the arguments into a request, carries it out and maps the way it ended to an exit status.
 * The first argument alone is checked for an option; the rest become meta file names. The dialogue
 * keeps a reference to those names, so the parsed line has to outlive it. A RunError brings its
 * own status and may be followed by a note about a kept backup copy; other standard exceptions end
 * as an internal error.
 */
#include "run/mkmta_command.h"

#include <exception>

#include "common/errors.h"
#include "common/version.h"
#include "dialogue/output_sink.h"
#include "run/met_file_dialogue.h"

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

// The text of --help or --version, in place of a run.
void show(OutputSink& out, std::string_view text) {
  out.write(text);
  out.flush();
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
  CommandLine line;
  auto names = arguments.begin();
  if (!arguments.empty()) {
    const std::string& first = arguments.front();
    // Help or version wins at once and later arguments are dropped, so "--help x.mta" leaves no
    // names.
    if (Request request = request_of(first); request != Request::kRun) {
      return {.request = request};
    }
    // Steps over the marker alone: "-- --help" gives one name, "--help".
    if (first == kEndOfOptions) ++names;
  }
  line.meta_file_names.assign(names, arguments.end());
  return line;
}

std::string_view usage_text() { return kUsage; }
std::string_view version_text() {
  // Static, because the returned view points into this string after the call has ended.
  static const std::string text = version_text("mkmta");
  return text;
}

int run_mkmta(std::streambuf& in, OutputSink& out, std::ostream& err,
              const std::vector<std::string>& arguments, FileSystem& files, Terminal terminal) {
  CommandLine line = parse_command_line(arguments);
  // Built outside the try block so that the handlers can still reach it, to show pending dialogue
  // and to ask for the backup note.
  MetFileDialogue dialogue(in, out, err, line.meta_file_names, files, terminal);
  try {
    switch (line.request) {
      case Request::kHelp:
        show(out, usage_text());
        break;
      case Request::kVersion:
        show(out, version_text());
        break;
      case Request::kRun:
        dialogue.run();
        break;
    }
    return kExitOk;
  } catch (const RunError& error) {
    // Show the dialogue up to the failure before the diagnostic.
    if (error.status() != kExitConsole) {
      // A second failure while flushing must not replace the first error, whose text and status
      // are still to be reported.
      try {
        dialogue.show_dialogue();
      } catch (const RunError&) {
      }
    }
    report(err, error.what());
    std::string note = dialogue.backup_copy_note();
    if (!note.empty()) report(err, note);
    return error.status();
  } catch (const std::exception& error) {
    report(err, std::string("internal error: ") + error.what());
    return kExitInternal;
  }
}

int run_mkmta(std::istream& in, std::ostream& out, std::ostream& err,
              const std::vector<std::string>& arguments, FileSystem& files, Terminal terminal) {
  OstreamSink sink(out);
  return run_mkmta(*in.rdbuf(), sink, err, arguments, files, terminal);
}

}  // namespace mkmta
