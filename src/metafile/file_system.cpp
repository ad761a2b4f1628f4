/*
 * Opens a meta file for writing in place and puts off the loss of its old contents: create() opens
 * without O_TRUNC, and the first write() cuts the file to zero length. Later writes follow on from
 * there, while offset_ tracks where the last whole line ended. A refused system call becomes a
 * RunError carrying the errno text.
 */
#include "metafile/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "common/errors.h"
#include "common/fd_io.h"

namespace mkmta {
namespace {

[[noreturn]] void fail(std::string_view action, const std::string& name, int error) {
  throw RunError(kExitMetaFile, file_error_text(action, name, std::strerror(error)));
}

class PosixOutputFile final : public OutputFile {
 public:
  PosixOutputFile(int fd, std::string name, bool regular, bool cut_pending)
      : fd_(fd), name_(std::move(name)), regular_(regular), cut_pending_(cut_pending) {}

  ~PosixOutputFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  void write(std::string_view bytes) override {
    if (cut_pending_) {
      // Nothing has been written yet, so the descriptor still stands at 0 and needs no seek.
      if (::ftruncate(fd_, 0) != 0) fail("cannot write", name_, errno);
      cut_pending_ = false;
    }
    WriteOutcome outcome = write_all(fd_, bytes);
    if (outcome.error != 0) {
      // Take back a partly written line so the file ends on a whole one.
      if (regular_ && outcome.written > 0 && ::ftruncate(fd_, offset_) == 0) {
        ::lseek(fd_, offset_, SEEK_SET);
      }
      fail("cannot write", name_, outcome.error);
    }
    // Counts whole lines only: after lines of 40 and 30 bytes it is 70, so a third that fails 12
    // bytes in is cut back from 82 to 70.
    offset_ += static_cast<off_t>(bytes.size());
  }

  void close() override {
    int fd = fd_;
    // Given up before the call, so the destructor does not close the number again when fail()
    // throws.
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) fail("cannot close", name_, errno);
  }

 private:
  int fd_;
  std::string name_;
  bool regular_;
  bool cut_pending_;
  off_t offset_ = 0;
};

}  // namespace

std::string file_error_text(std::string_view action, const std::string& name,
                            std::string_view reason) {
  return std::string(action) + " meta file " + quoted_for_diagnostic(name) + ": " +
         std::string(reason);
}

std::unique_ptr<OutputFile> PosixFileSystem::create(const std::string& name) {
  std::string path = name;
  if (!folder_.empty() && !name.empty() && name[0] != '/') path = folder_ + "/" + name;
  int fd = retry_interrupted(
      [&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666); });
  if (fd < 0) fail("cannot open", name, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    // Saved first, since close() may overwrite errno.
    int error = errno;
    ::close(fd);
    fail("cannot open", name, error);
  }
  bool regular = S_ISREG(info.st_mode);
  return std::make_unique<PosixOutputFile>(fd, name, regular, regular && info.st_size > 0);
}

}  // namespace mkmta
