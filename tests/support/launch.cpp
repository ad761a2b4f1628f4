/*
 * Runs the program under test as a child process and collects how it ended. start() forks, on a
 * new pseudo-terminal if asked, and returns the pid to the parent at once. The child sets up its
 * streams, folder, limits, user and tracing, then execs, so a setup failure reaches the test only
 * as an exit status through wait_status().
 */
#include "support/launch.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace mkmta::test {
namespace {

// ::_exit skips the exit handlers and unflushed stdio buffers that the fork copied from the test
// process.
[[noreturn]] void give_up(int status, const char* what) {
  ::write(2, what, std::strlen(what));
  ::write(2, "\n", 1);
  ::_exit(status);
}

// Puts `path`, opened with `flags`, on descriptor `target`.
void redirect(const std::string& path, int flags, int target) {
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0 || ::dup2(fd, target) < 0) give_up(121, "cannot open a standard stream");
  // If `target` was free, open may return it directly, and closing it then would undo the
  // redirection.
  if (fd != target) ::close(fd);
}

// In the child: everything but the terminal, then exec.
[[noreturn]] void become_program(const Launch& how, int broken_pipe) {
  // Goes first so that later give_up() messages land in `err_path`.
  redirect(how.err_path, O_WRONLY | O_CREAT | O_TRUNC, 2);
  if (how.out != Launch::Out::kTerminal) {
    redirect(how.stdin_path.empty() ? "/dev/null" : how.stdin_path, O_RDONLY, 0);
    switch (how.out) {
      case Launch::Out::kFile:
        redirect(how.out_path, O_WRONLY | O_CREAT | O_TRUNC, 1);
        break;
      case Launch::Out::kDiscarded:
        redirect("/dev/null", O_WRONLY, 1);
        break;
      case Launch::Out::kClosed:
        ::close(1);
        break;
      case Launch::Out::kBrokenPipe:
        ::dup2(broken_pipe, 1);
        ::close(broken_pipe);
        break;
      case Launch::Out::kTerminal:
        break;
    }
  }
  // Follows the redirections, so relative stream paths resolve against the test's folder, but a
  // relative `binary` against the new one.
  if (::chdir(how.folder.c_str()) != 0) give_up(120, "cannot enter the working folder");
  ::umask(how.umask);
  if (how.open_file_limit > 0) {
    rlimit files{how.open_file_limit, how.open_file_limit};
    if (::setrlimit(RLIMIT_NOFILE, &files) != 0) give_up(121, "setrlimit failed");
  }
  // The group changes first, because after setuid the process may no longer change it.
  if (how.as_nobody && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
    give_up(121, "cannot switch to user 65534");
  }
  // A successful exec then stops the child with SIGTRAP, so the first wait reports a stop, not an
  // exit.
  if (how.traced && ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
    give_up(121, "ptrace not permitted");
  }
  std::vector<char*> argv{const_cast<char*>(how.binary.c_str())};
  for (const std::string& a : how.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(how.binary.c_str(), argv.data());
  give_up(122, "exec failed");
}

}  // namespace

Started start(const Launch& how) {
  Started started;
  int broken[2] = {-1, -1};
  if (how.out == Launch::Out::kBrokenPipe) {
    // On failure pid stays -1, as for a failed fork.
    if (::pipe(broken) != 0) return started;
    ::close(broken[0]);  // nobody will ever read
  }
  started.pid = how.out == Launch::Out::kTerminal
                    ? ::forkpty(&started.terminal, nullptr, nullptr, nullptr)
                    : ::fork();
  if (started.pid == 0) become_program(how, broken[1]);
  if (broken[1] >= 0) ::close(broken[1]);
  return started;
}

int wait_status(pid_t pid, long* peak_kib) {
  int status = 0;
  rusage usage{};
  // A signal can interrupt the wait, which is then simply repeated.
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  if (peak_kib) *peak_kib = usage.ru_maxrss;
  return status;
}

std::string runnable_copy_in(const std::string& folder) {
  std::string copy = folder + "/mkmta";
  std::filesystem::copy_file(MKMTA_BINARY, copy,
                             std::filesystem::copy_options::overwrite_existing);
  ::chmod(copy.c_str(), 0755);
  return copy;
}

}  // namespace mkmta::test
