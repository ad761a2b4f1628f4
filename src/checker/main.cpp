#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "checker/check_command.h"

int main(int argc, char** argv) {
  // A closed pipe on standard output is reported as a write error, not a kill.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return mkmta::check::run_check(arguments, std::cout, std::cerr);
}
