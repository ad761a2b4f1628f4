/*
 * Reads a file into memory up to a fixed cap and reports a failure as the step that failed plus
 * its errno, with no bytes.
 */
#include "metafile/files/meta_file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/fd_io.h"

namespace mkmta {
namespace {

MetaFileBytes failed(ReadFailure failure, int error = 0) {
  return {.bytes = {}, .failure = failure, .error = error};
}

}  // namespace

MetaFileBytes read_meta_file_bytes(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failed(ReadFailure::kOpen, errno);
  MetaFileBytes result;
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    result = failed(ReadFailure::kStatus, errno);
  } else if (S_ISDIR(status.st_mode)) {
    result = failed(ReadFailure::kFolder);
  } else {
    // The extra byte reveals an oversized file: 65536 bytes read means it just fits, 65537 means
    // it is too large.
    result.bytes.assign(kMetaFileLimit + 1, '\0');
    std::size_t size = 0;
    while (size < result.bytes.size()) {
      ssize_t n = retry_interrupted(
          [&] { return ::read(fd, result.bytes.data() + size, result.bytes.size() - size); });
      if (n < 0) {
        result = failed(ReadFailure::kRead, errno);
        break;
      }
      if (n == 0) break;
      size += static_cast<std::size_t>(n);
    }
    // Drops the unused zero padding; after a failed read, resizing would instead fill the empty
    // result with zeros.
    if (result.failure == ReadFailure::kNone) result.bytes.resize(size);
  }
  ::close(fd);
  return result;
}

}  // namespace mkmta
