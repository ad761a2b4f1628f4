#include "metafile/files/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "common/errors.h"
#include "common/escaped.h"
#include "common/fd_io.h"

namespace mkmta {
namespace {

[[noreturn]] void fail(std::string_view action, const std::string& name, int error) {
  throw RunError(kExitMetaFile, file_error_text(action, name, std::strerror(error)));
}

class PosixOutputFile final : public OutputFile {
 public:
  // `previous` reads the file's old contents (-1 when there are none to
  // keep); `previous_error` is why it could not be opened.
  PosixOutputFile(int fd, std::string name, std::string path, bool regular, bool cut_pending,
                  int previous, int previous_error, mode_t mode)
      : fd_(fd), name_(std::move(name)), path_(std::move(path)), regular_(regular),
        cut_pending_(cut_pending), previous_(previous), previous_error_(previous_error),
        mode_(mode) {}

  ~PosixOutputFile() override {
    if (fd_ >= 0) ::close(fd_);
    if (previous_ >= 0) ::close(previous_);
  }

  void write(std::string_view bytes) override {
    if (cut_pending_) {
      make_backup_copy();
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
    offset_ += static_cast<off_t>(bytes.size());
  }

  void close() override {
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) fail("cannot close", name_, errno);
  }

  PreviousContents previous_contents() const override { return previous_contents_; }

  void complete() override {
    if (previous_contents_.copy.empty()) return;
    // A copy that cannot be removed does no harm: it only stays behind.
    ::unlink(backup_copy_name(path_).c_str());
    previous_contents_.copy.clear();
  }

 private:
  void make_backup_copy() {
    int error = previous_error_;
    if (error == 0) error = write_backup_copy(previous_, mode_, backup_copy_name(path_));
    if (previous_ >= 0) ::close(previous_);
    previous_ = -1;
    if (error == 0) {
      previous_contents_.copy = backup_copy_name(name_);
    } else {
      previous_contents_.failure = std::strerror(error);
    }
  }

  int fd_;
  std::string name_;
  std::string path_;
  bool regular_;
  bool cut_pending_;
  int previous_;
  int previous_error_;
  mode_t mode_;
  PreviousContents previous_contents_;
  off_t offset_ = 0;
};

// Opens the old contents of the regular file open as `fd` for reading: a
// second descriptor on the same file (checked by device and inode), since
// `fd` itself is opened for writing only. Returns it, or -1 with `error` set.
int open_previous(const std::string& path, const struct stat& written, int& error) {
  int fd = retry_interrupted([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY); });
  if (fd < 0) {
    error = errno;
    return -1;
  }
  struct stat info {};
  int status = ::fstat(fd, &info);
  if (status != 0 || info.st_dev != written.st_dev || info.st_ino != written.st_ino) {
    error = status != 0 ? errno : ESTALE;  // replaced since it was opened
    ::close(fd);
    return -1;
  }
  return fd;
}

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
    int error = errno;
    ::close(fd);
    fail("cannot open", name, error);
  }
  bool regular = S_ISREG(info.st_mode);
  bool cut_pending = regular && info.st_size > 0;
  int previous_error = 0;
  int previous = cut_pending ? open_previous(path, info, previous_error) : -1;
  return std::make_unique<PosixOutputFile>(fd, name, path, regular, cut_pending, previous,
                                           previous_error, info.st_mode);
}

}  // namespace mkmta
