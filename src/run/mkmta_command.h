#pragma once

// mkmta's entry: reads the command line, then runs the dialogue or shows the
// help or the version; a failure that ends the run becomes one diagnostic
// and the exit status.

#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "common/exit_status.h"
#include "common/program_options.h"
#include "dialogue/console.h"

namespace mkmta {

class FileSystem;
class OutputSink;

// What the arguments ask for. Only the first argument can be an option:
// "--help" or "--version", or "--", which ends the options and is no name
// itself. Every other argument names a meta file.
struct CommandLine {
  using Request = mkmta::Request;
  Request request = Request::kRun;
  std::vector<std::string> meta_file_names = {};
};

CommandLine parse_command_line(const std::vector<std::string>& arguments);

// The texts that --help and --version print.
std::string_view usage_text();
std::string_view version_text();

// Runs the whole dialogue: answers from `in`, dialogue to `out`, a
// diagnostic ("mkmta: ...") to `err` when the run fails, meta files through
// `files`. `arguments` are the command-line arguments: "--help" or
// "--version" first prints that text to `out` instead; otherwise they name
// the meta files whose typed name is blank, in order (see CommandLine).
// `terminal` says which of `in` and `out` are terminals. Returns the exit
// status (see ExitStatus).
int run_mkmta(std::streambuf& in, OutputSink& out, std::ostream& err,
              const std::vector<std::string>& arguments, FileSystem& files,
              Terminal terminal = {});

// The same over standard streams, for in-process use.
int run_mkmta(std::istream& in, std::ostream& out, std::ostream& err,
              const std::vector<std::string>& arguments, FileSystem& files,
              Terminal terminal = {});

}  // namespace mkmta
