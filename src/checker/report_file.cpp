/*
 * Fills a temporary file and gives it the target's name only if no earlier step recorded an error.
 * Once that file exists, the first failure is kept in `error`, the mode change and rename are
 * skipped after it, and the file is removed before the throw.
 */
#include "checker/report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "checker/check_error.h"
#include "common/escaped.h"
#include "common/fd_io.h"

namespace mkmta::check {

void write_report_file(const std::string& name, std::string_view bytes) {
  auto fail = [&](int error) {
    throw CheckError(quoted_for_diagnostic(name) + ": cannot write the report: " + std::strerror(error));
  };
  if (name.empty()) throw CheckError("an empty file name for --report");
  struct stat status {};
  if (::stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    throw CheckError(quoted_for_diagnostic(name) + ": is a folder, not a file");
  }
  std::string temporary = name + ".XXXXXX";
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) fail(errno);
  // The umask can be read only by setting it, so it is put back at once. mkostemp creates the file
  // as 0600; with a umask of 022 the fchmod below makes it 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  int error = write_all(fd, bytes).error;
  if (error == 0 && ::fchmod(fd, 0666 & ~mask) != 0) error = errno;
  // Closed even after a failed write, so the descriptor is not leaked; an earlier error is not
  // overwritten.
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), name.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    fail(error);
  }
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  // Device and inode together identify a file, so links and other spellings of a path match. A
  // failed stat on either gives false.
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace mkmta::check
