#pragma once

// Starts the built program in a child process, the one way every
// whole-program test does it.

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace mkmta::test {

// How the program is started. Standard error always goes to `err_path`.
struct Launch {
  std::string folder = {};                  // working folder
  std::vector<std::string> arguments = {};
  std::string stdin_path = {};              // empty: /dev/null; unused on a terminal
  // Standard output: a file, closed, a pipe nobody reads, /dev/null, or
  // (with standard input) a new pseudo-terminal.
  enum class Out { kFile, kClosed, kBrokenPipe, kDiscarded, kTerminal } out = Out::kFile;
  std::string out_path = {};                // for Out::kFile
  std::string err_path = "/dev/null";
  mode_t umask = 022;
  rlim_t open_file_limit = 0;               // 0: as inherited
  bool as_nobody = false;                   // run as user and group 65534
  bool traced = false;                      // stop at exec under ptrace
  std::string binary = MKMTA_BINARY;
};

// A started program: its process, and the terminal's controlling side for
// Out::kTerminal (-1 otherwise). pid is -1 when the fork failed.
struct Started {
  pid_t pid = -1;
  int terminal = -1;
};

// Starts the program as `how` says. A child that cannot be set up exits
// with status 120 (working folder), 121 (files, limits, user, tracing) or
// 122 (exec), after a line on its standard error.
Started start(const Launch& how);

// Waits for `pid` to end and returns its wait status; its largest resident
// set, in KiB, goes to `peak_kib` when given.
int wait_status(pid_t pid, long* peak_kib = nullptr);

// A copy of the built program that any user may run, placed in `folder`
// (which must be open to all users): the build folder may not be.
std::string runnable_copy_in(const std::string& folder);

}  // namespace mkmta::test
