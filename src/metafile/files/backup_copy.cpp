/*
 * Copies an open file through a temporary file beside the target, then renames it into place; the
 * first error stops the later steps and removes the temporary file.
 */
#include "metafile/files/backup_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/fd_io.h"

namespace mkmta {

int write_backup_copy(int from, mode_t mode, const std::string& copy) {
  std::string temporary = copy + "XXXXXX";
  int to = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (to < 0) return errno;
  int error = 0;
  std::array<char, 65536> buffer;
  for (off_t offset = 0;;) {
    // pread takes an explicit offset, so the file position of `from` does not move.
    ssize_t n =
        retry_interrupted([&] { return ::pread(from, buffer.data(), buffer.size(), offset); });
    if (n < 0) error = errno;
    if (n <= 0) break;
    error = write_all(to, {buffer.data(), static_cast<std::size_t>(n)}).error;
    if (error != 0) break;
    offset += n;
  }
  // The mask drops the file type bits: 0100644 becomes 0644.
  if (error == 0 && ::fchmod(to, mode & 07777) != 0) error = errno;
  if (::close(to) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), copy.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  return error;
}

}  // namespace mkmta
