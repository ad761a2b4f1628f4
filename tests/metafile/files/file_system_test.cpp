// Meta files on the real file system, and every file operation failing in
// turn through the file system seam.

#include "metafile/files/file_system.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "common/errors.h"
#include "support/harness.h"
#include "support/temp_dir.h"
#include "support/text.h"

namespace mkmta {
namespace {

using test::fixture;
using test::read_file;
using test::TempDir;
using test::write_file;

// Passes operations to the real file system but fails the `fail_at`-th
// create, write or close (counted from 1) without performing it.
class FaultyFileSystem final : public FileSystem {
 public:
  // A fail_at above the number of operations in the run lets everything through.
  FaultyFileSystem(const std::string& folder, int fail_at) : real_(folder), fail_at_(fail_at) {}

  std::unique_ptr<OutputFile> create(const std::string& name) override {
    // Checked before the real create, so a failing open leaves no file behind.
    check("cannot open", name);
    return std::make_unique<File>(*this, name, real_.create(name));
  }

  int operations() const { return operations_; }

 private:
  // Counts through its owner, so the numbering runs on across all files of a run. It holds a
  // reference, and the file system must outlive its files.
  class File final : public OutputFile {
   public:
    File(FaultyFileSystem& owner, std::string name, std::unique_ptr<OutputFile> real)
        : owner_(owner), name_(std::move(name)), real_(std::move(real)) {}
    void write(std::string_view bytes) override {
      owner_.check("cannot write", name_);
      real_->write(bytes);
    }
    void close() override {
      owner_.check("cannot close", name_);
      real_->close();
    }

   private:
    FaultyFileSystem& owner_;
    std::string name_;
    std::unique_ptr<OutputFile> real_;
  };

  void check(std::string_view action, const std::string& name) {
    // Incremented before the comparison, which makes the first operation number 1. Later
    // operations go on counting and do not fail again, so a run that carried on after the failure
    // would show in operations().
    if (++operations_ == fail_at_) {
      throw RunError(kExitMetaFile, file_error_text(action, name, "Input/output error"));
    }
  }

  PosixFileSystem real_;
  int fail_at_;
  int operations_ = 0;
};

TEST(FileSystem, EveryFileOperationFailingInTurnEndsTheRunCleanly) {
  const std::string answers = fixture("two_files.answers");
  const std::string full_a = fixture("two_files_a.mta.expected");
  const std::string full_b = fixture("two_files_b.mta.expected");
  const auto lines_a = test::meta_lines(full_a);
  const auto lines_b = test::meta_lines(full_b);
  // Per met file: create, 61 writes, close.
  const int operations = 2 * (1 + 61 + 1);
  // Has no end condition: once fail_at passes the 2 * 63 = 126 operations nothing fails, and that
  // complete run breaks the loop.
  for (int fail_at = 1;; ++fail_at) {
    SCOPED_TRACE("operation " + std::to_string(fail_at) + " fails");
    TempDir dir;
    FaultyFileSystem files(dir.path(), fail_at);
    auto result = test::run_with(files, answers);
    if (fail_at > operations) {
      EXPECT_EQ(result.status, kExitOk);
      EXPECT_EQ(read_file(dir.file("a.mta")), full_a);
      EXPECT_EQ(read_file(dir.file("b.mta")), full_b);
      break;
    }
    ASSERT_EQ(result.status, kExitMetaFile) << result.err;
    // Equal counts mean that no write or close was tried after the failure.
    EXPECT_EQ(files.operations(), fail_at) << "the run ends at the failing operation";
    // Operation 63 is the close of the first file and gives 0; operation 64 gives 1, the create of
    // the second.
    int in_b = fail_at - 63;  // operations into the second file
    std::string failing_file = in_b >= 1 ? "b.mta" : "a.mta";
    int position = in_b >= 1 ? in_b : fail_at;  // 1: create, 2..62: writes, 63: close
    const char* action = position == 1 ? "open" : position == 63 ? "close" : "write";
    EXPECT_EQ(result.err, "mkmta: cannot " + std::string(action) + " meta file '" + failing_file +
                              "': Input/output error\n");
    // Whole lines written before the failing operation, nothing else.
    std::size_t written = position == 1 ? 0 : std::min(position - 2, 61);
    const auto& expected_lines = in_b >= 1 ? lines_b : lines_a;
    // Position 2 is the first write, so nothing is there yet; position 62 leaves 60 lines and
    // position 63, the close, all 61.
    std::string expected;
    for (std::size_t i = 0; i < written; ++i) expected += expected_lines[i];
    // After a failed create there is no file to read.
    if (position > 1) {
      EXPECT_EQ(read_file(dir.file(failing_file)), expected);
    }
    if (in_b >= 1) {
      EXPECT_EQ(read_file(dir.file("a.mta")), full_a);
    } else {
      // The second file is not opened before the first one is closed.
      EXPECT_FALSE(std::filesystem::exists(dir.file("b.mta")));
    }
  }
}

TEST(FileSystem, AnExistingFileIsCutAtTheFirstWriteOnly) {
  TempDir dir;
  write_file(dir.file("old.mta"), "old line one\r\nold line two\r\n");
  PosixFileSystem files(dir.path());
  auto file = files.create("old.mta");
  // Opening alone must not truncate: a run that stops before its first line leaves the old file as
  // it was.
  EXPECT_EQ(read_file(dir.file("old.mta")), "old line one\r\nold line two\r\n");
  file->write("new\r\n");
  // Read before close(), so the line must have reached the system and not wait in a buffer of the
  // process.
  EXPECT_EQ(read_file(dir.file("old.mta")), "new\r\n") << "handed over at once, old part cut";
  file->write("second\r\n");
  file->close();
  EXPECT_EQ(read_file(dir.file("old.mta")), "new\r\nsecond\r\n");
}

TEST(FileSystem, NewFilesAreCreatedAtOnceWithTheUsualPermissions) {
  TempDir dir;
  // The usual 0666 less 022 gives the 0644 expected below. The mask belongs to the whole process
  // and is set back right after the create.
  mode_t old_mask = ::umask(022);
  PosixFileSystem files(dir.path());
  auto file = files.create("new.mta");
  ::umask(old_mask);
  struct stat info {};
  ASSERT_EQ(::stat(dir.file("new.mta").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(info.st_size, 0);
}

TEST(FileSystem, DiskFullEndsTheRunAtTheFirstRecord) {
  // A Linux device on which every write fails with ENOSPC.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempDir dir;
  auto result = test::run_in(dir.path(), "y\n'/dev/full'\n5\n0\n");
  EXPECT_EQ(result.status, kExitMetaFile);
  EXPECT_EQ(result.err, "mkmta: cannot write meta file '/dev/full': No space left on device\n");
  EXPECT_TRUE(result.out.ends_with("The maximum is 99..."))
      << "the header lines question was asked and its record failed";
}

// Runs `body` in a child process and returns its exit status.
template <typename Body>
int in_child(Body body) {
  // The child may change limits and user without affecting the tests that follow. It leaves
  // through _exit(), so it does not go on into the test runner's own code or exit handlers.
  pid_t pid = ::fork();
  if (pid == 0) {
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Death by a signal becomes 128 plus its number, as in a shell, and is not mistaken for an
  // ordinary small exit status.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(FileSystem, AFileSizeLimitLeavesNoTornLine) {
  // With a size limit the system takes part of a line and then refuses the
  // rest; the file must still end on a whole line.
  TempDir dir;
  const std::string expected = fixture("full_run.mta.expected");
  const rlim_t limit = 1000;
  int status = in_child([&] {
    // By default this signal ends the process at the limit; when it is ignored, the write fails
    // with EFBIG and the run can handle it.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit size{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &size);
    return test::run_in(dir.path(), fixture("full_run.answers")).status;
  });
  EXPECT_EQ(status, kExitMetaFile);
  std::string meta = read_file(dir.file("site.mta"));
  std::string whole;
  for (const std::string& line : test::meta_lines(expected)) {
    // Collects the lines that fit as a whole. With lines of 90 bytes, 11 make 990 and a twelfth
    // would reach 1080, so the file must end at 990; a line ending exactly at the limit still
    // counts.
    if (whole.size() + line.size() > limit) break;
    whole += line;
  }
  EXPECT_EQ(meta, whole);
}

TEST(FileSystem, AReadOnlyFileEndsTheRunAtTheNameQuestionUntouched) {
  // Root may write to files whatever their permissions, so the check needs another user, and
  // switching to one needs root.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to switch to an unprivileged user";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0777);
  write_file(dir.file("locked.mta"), "keep me\n");
  ::chmod(dir.file("locked.mta").c_str(), 0444);
  auto run_as_nobody = [&](const std::string& name) {
    return in_child([&] {
      // The group goes first, because after setuid() the process may no longer change it. 99 marks
      // a failed switch.
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 99;
      auto result = test::run_in(dir.path(), "y\n" + name + "\n5\n");
      bool reported = result.err.find("cannot open meta file '" + name + "': Permission denied") !=
                      std::string::npos;
      bool stopped = result.out.find("To get help") == std::string::npos;
      // 98 stands for a run that was not refused as expected, because the message was missing or
      // another question was asked; otherwise the run's own status is passed on.
      return reported && stopped ? result.status : 98;
    });
  };
  EXPECT_EQ(run_as_nobody("locked.mta"), kExitMetaFile);
  EXPECT_EQ(read_file(dir.file("locked.mta")), "keep me\n");
  // The same user can write a new file there: the refusal was the file's own.
  EXPECT_EQ(run_as_nobody("fresh.mta"), 98) << "no refusal for a writable name";
  // The 98 alone could come from some other failure; the file shows that the create worked.
  EXPECT_TRUE(std::filesystem::exists(dir.file("fresh.mta")));
}

}  // namespace
}  // namespace mkmta
