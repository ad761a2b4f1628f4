#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "answers/answers_command.h"
#include "answers/draft/draft_command.h"

int main(int argc, char** argv) {
  // A closed pipe on standard output is reported as a write error, not a kill.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return mkmta::answers::run_answers(arguments, std::cout, std::cerr,
                                     mkmta::answers::read_meta_bytes,
                                     mkmta::answers::read_met_bytes);
}
