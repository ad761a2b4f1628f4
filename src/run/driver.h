#pragma once

#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace mkmta {

class FileSystem;
class OutputSink;

// Runs the whole dialogue: answers from `in`, dialogue to `out`, a
// diagnostic ("mkmta: ...") to `err` when the run fails, meta files through
// `files`. `arguments` are the command-line arguments: "--help" or
// "--version" first prints that text to `out` instead; otherwise they name
// the meta files whose typed name is blank, in order (see CommandLine).
// Returns the exit status (see ExitStatus).
int run_mkmta(std::streambuf& in, OutputSink& out, std::ostream& err,
              const std::vector<std::string>& arguments, FileSystem& files);

// The same over standard streams, for in-process use.
int run_mkmta(std::istream& in, std::ostream& out, std::ostream& err,
              const std::vector<std::string>& arguments, FileSystem& files);

}  // namespace mkmta
