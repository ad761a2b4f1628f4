#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "dialogue/fd_streams.h"
#include "metafile/files/file_system.h"
#include "run/mkmta_command.h"

int main(int argc, char** argv) {
  // A closed pipe on standard output is reported as a write error, not a kill.
  std::signal(SIGPIPE, SIG_IGN);
  mkmta::FdSource input(0);
  mkmta::FdSink output(1);
  mkmta::PosixFileSystem files;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  mkmta::Terminal terminal{.input = ::isatty(0) == 1, .output = ::isatty(1) == 1};
  return mkmta::run_mkmta(input, output, std::cerr, arguments, files, terminal);
}
