// The copy of a meta file's previous contents: made by the first line that
// cuts an existing file, dropped when the file is complete, kept and named
// when a run ends before that.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/errors.h"
#include "metafile/files/file_system.h"
#include "support/harness.h"
#include "support/memory_files.h"
#include "support/temp_dir.h"
#include "support/text.h"

namespace mkmta {
namespace {

using test::fixture;
using test::joined;
using test::lines_of;
using test::read_file;
using test::TempDir;
using test::write_file;

// Follows the contents that a new run would overwrite, from the first write to the copy named with
// a "~" and on to its removal or the note about it. The first tests drive PosixFileSystem directly
// through create(), write(), complete() and close() in a temporary folder and look at the files
// left behind. The later ones feed scripted answers to whole runs, cutting the answers short to
// end a run early, and check exit status, files and messages. Two of them use the file system in
// memory, to force a failing copy and to compare its behaviour with the disk.
ino_t inode_of(const std::string& path) {
  struct stat info {};
  // 0 stands for a file that cannot be looked up, such as one that does not exist yet.
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order, and the tests compare the names with a written list.
  std::sort(names.begin(), names.end());
  return names;
}

// A null pointer, to tell a file that is not there from one that is empty (""). Rows are tested
// against it by pointer, not by text.
constexpr const char* kAbsent = nullptr;

// Two things decide a row: whether the first write cuts anything, and whether complete() is
// reached. An empty or missing file has nothing to keep, so an older copy is left alone; otherwise
// the old contents replace the older copy and go once the file is complete.
TEST(PreviousContents, APosixFileKeepsACopyUntilItIsComplete) {
  struct Case {
    const char* what;
    const char* before;         // the file's contents before the run, or kAbsent
    const char* older_copy;     // "<name>~" before the run, or kAbsent
    bool written;               // a line is written
    bool completed;             // complete() follows
    const char* copy_after;     // "<name>~" afterwards, or kAbsent
  } cases[] = {
      {"new file, complete", kAbsent, kAbsent, true, true, kAbsent},
      {"new file, ended early", kAbsent, kAbsent, true, false, kAbsent},
      {"empty file, ended early", "", kAbsent, true, false, kAbsent},
      {"old contents, ended early", "old\r\n", kAbsent, true, false, "old\r\n"},
      {"old contents, complete", "old\r\n", kAbsent, true, true, kAbsent},
      {"older copy replaced", "old\r\n", "older\r\n", true, false, "old\r\n"},
      {"older copy replaced, then dropped", "old\r\n", "older\r\n", true, true, kAbsent},
      {"nothing cut, older copy untouched", "", "older\r\n", true, true, "older\r\n"},
      {"nothing written, nothing copied", "old\r\n", kAbsent, false, false, kAbsent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.file("site.mta");
    if (c.before != kAbsent) write_file(path, c.before);
    if (c.older_copy != kAbsent) write_file(path + "~", c.older_copy);
    // Taken before create(), to show afterwards that the file was written in place and not
    // replaced by a new one under the same name.
    ino_t inode = inode_of(path);
    PosixFileSystem files(dir.path());
    auto file = files.create("site.mta");
    // Rows with an older copy are left out here, as their "~" file exists from the start.
    EXPECT_FALSE(c.older_copy == kAbsent && std::filesystem::exists(path + "~"))
        << "no copy before the first line";
    if (c.written) file->write("new\r\n");
    // Comes before close(): a close without it is how a run that ends early looks, and the copy
    // stays.
    if (c.completed) file->complete();
    file->close();
    if (c.before != kAbsent) {
      EXPECT_EQ(inode_of(path), inode) << "written in place";
    }
    // A row that writes nothing needs contents from before the run, because those are what the
    // file is compared with.
    EXPECT_EQ(read_file(path), c.written ? "new\r\n" : c.before);
    if (c.copy_after == kAbsent) {
      EXPECT_FALSE(std::filesystem::exists(path + "~"));
    } else {
      EXPECT_EQ(read_file(path + "~"), c.copy_after);
    }
    // A "~" file may remain that this run did not make. In the row "nothing cut, older copy
    // untouched" the file was empty before, so *c.before is '\0' and no copy is to be named,
    // although "older" is still there. The null test has to come before the dereference.
    bool copy_is_ours = c.copy_after != kAbsent && c.before != kAbsent && *c.before != '\0';
    // The name is relative, as the user gave it, not the full path in the folder.
    EXPECT_EQ(file->previous_contents().copy, copy_is_ours ? "site.mta~" : "");
    EXPECT_EQ(file->previous_contents().failure, "");
  }
}

TEST(PreviousContents, TheCopyIsWholeAndHasTheFilesPermissions) {
  TempDir dir;
  std::string old;
  // The lines add up to 163890 bytes, so copying takes several rounds with a buffer of 64 KiB.
  for (int i = 0; i < 5000; ++i) old += "line " + std::to_string(i) + " of an older meta file\r\n";
  ASSERT_GT(old.size(), 65536u) << "more than one buffer";
  write_file(dir.file("big.mta"), old);
  ::chmod(dir.file("big.mta").c_str(), 0640);
  PosixFileSystem files(dir.path());
  auto file = files.create("big.mta");
  file->write("new\r\n");
  file->close();
  EXPECT_EQ(read_file(dir.file("big.mta~")), old);
  struct stat info {};
  ASSERT_EQ(::stat(dir.file("big.mta~").c_str(), &info), 0);
  // The mask drops the file type bits. 0640 differs from the 0644 that a new file gets under the
  // common umask 022, so the permissions must come from the old file.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"big.mta", "big.mta~"}))
      << "no temporary file left";
}

TEST(PreviousContents, ACopyThatCannotBeMadeIsReportedAndTheFileWrittenAllTheSame) {
  TempDir dir;
  write_file(dir.file("site.mta"), "old\r\n");
  // A folder in the copy's place cannot be replaced by a file.
  std::filesystem::create_directory(dir.file("site.mta~"));
  // Read again at the end, to show that the folder was neither replaced nor emptied.
  write_file(dir.file("site.mta~/inside"), "untouched");
  PosixFileSystem files(dir.path());
  auto file = files.create("site.mta");
  file->write("new\r\n");
  file->close();
  EXPECT_EQ(file->previous_contents().copy, "");
  // The system's text for EISDIR. The failure is kept for the caller to report; write() itself
  // does not throw.
  EXPECT_EQ(file->previous_contents().failure, "Is a directory");
  EXPECT_EQ(read_file(dir.file("site.mta")), "new\r\n");
  EXPECT_EQ(read_file(dir.file("site.mta~/inside")), "untouched");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"site.mta", "site.mta~"}))
      << "no temporary file left";
}

TEST(PreviousContents, DevicesAndPipesGetNoCopy) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0666), 0);
  // Opening a pipe for writing waits for a reader, so one is opened first. O_NONBLOCK lets this
  // open return without a writer.
  int reader = ::open(dir.file("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  PosixFileSystem files(dir.path());
  for (const char* name : {"pipe", "/dev/null"}) {
    SCOPED_TRACE(name);
    auto file = files.create(name);
    // Nobody reads the line, but it is small enough to stay in the pipe's buffer, so the write
    // does not block.
    file->write("line\r\n");
    file->close();
    EXPECT_EQ(file->previous_contents().copy, "");
    // The absolute name is covered by this check, the name inside the folder by the next one.
    EXPECT_FALSE(std::filesystem::exists(std::string(name) + "~"));
    EXPECT_FALSE(std::filesystem::exists(dir.file(std::string(name) + "~")));
  }
  ::close(reader);
}

// The first `count` answers of the full run.
std::string first_answers(std::size_t count) {
  std::vector<std::string> lines = lines_of(fixture("full_run.answers"));
  // The count must not exceed the answers in the fixture, as resize() would fill up with empty
  // lines.
  lines.resize(count);
  return joined(lines);
}

constexpr const char* kNote = "mkmta: the previous contents of 'site.mta' are kept in 'site.mta~'\n";

TEST(PreviousContents, ARunThatEndsEarlySaysWhereTheyAre) {
  TempDir dir;
  const std::string old = fixture("full_run.mta.expected");
  write_file(dir.file("site.mta"), old);
  // Header and sub-header lines are written, then input ends.
  auto result = test::run_in(dir.path(), first_answers(5));
  EXPECT_EQ(result.status, kExitEndOfInput);
  // Two whole lines were written, so the old contents had already been cut.
  EXPECT_EQ(test::meta_lines(read_file(dir.file("site.mta"))).size(), 2u);
  EXPECT_EQ(read_file(dir.file("site.mta~")), old);
  EXPECT_TRUE(result.err.ends_with(kNote)) << result.err;
  // Two lines in all: the reason for the end, then the note as the last thing the user sees.
  EXPECT_EQ(test::count_of(result.err, "\n"), 2u) << result.err;
}

TEST(PreviousContents, NoCopyAndNoNoteWhenNothingWasCut) {
  TempDir dir;
  write_file(dir.file("site.mta"), "old\r\n");
  // Input ends at the first question after the name: the file is untouched.
  auto result = test::run_in(dir.path(), first_answers(2));
  EXPECT_EQ(result.status, kExitEndOfInput);
  EXPECT_EQ(read_file(dir.file("site.mta")), "old\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("site.mta~")));
  EXPECT_EQ(result.err.find("previous contents"), std::string::npos) << result.err;
}

TEST(PreviousContents, ACompleteRunLeavesNoCopy) {
  TempDir dir;
  write_file(dir.file("site.mta"), "old\r\n");
  auto result = test::run_in(dir.path(), fixture("full_run.answers"));
  EXPECT_EQ(result.status, kExitOk);
  EXPECT_EQ(read_file(dir.file("site.mta")), fixture("full_run.mta.expected"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("site.mta~")));
}

// The same name for both met files of a run: a complete run leaves no copy;
// a run that ends in the second keeps the first met file's records.
TEST(PreviousContents, TheSameNameTwiceInOneRun) {
  std::vector<std::string> lines = lines_of(fixture("full_run.answers"));
  // The answers for one met file, without the two that open it and the last one that ends the run.
  std::vector<std::string> block(lines.begin() + 2, lines.end() - 1);
  std::vector<std::string> run = {"y", "same.mta"};
  run.insert(run.end(), block.begin(), block.end());
  run.insert(run.end(), {"y", "same.mta"});
  run.insert(run.end(), block.begin(), block.end());
  run.push_back("n");
  const std::string complete = fixture("full_run.mta.expected");
  {
    TempDir dir;
    write_file(dir.file("same.mta"), "old\r\n");
    auto result = test::run_in(dir.path(), joined(run));
    EXPECT_EQ(result.status, kExitOk) << result.err;
    EXPECT_EQ(read_file(dir.file("same.mta")), complete);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"same.mta"});
  }
  {
    TempDir dir;
    // Keeps the whole first met file (2 answers and the block), then "y", the name and three more
    // answers. As with first_answers(5), that is enough to write two lines into the second.
    std::vector<std::string> ended(run.begin(), run.begin() + 2 + block.size() + 5);
    auto result = test::run_in(dir.path(), joined(ended));
    EXPECT_EQ(result.status, kExitEndOfInput);
    // This folder had no file before, so the first met file made no copy; what the second one cuts
    // and keeps is the first one's finished output.
    EXPECT_EQ(read_file(dir.file("same.mta~")), complete);
    EXPECT_TRUE(result.err.ends_with(
        "mkmta: the previous contents of 'same.mta' are kept in 'same.mta~'\n"))
        << result.err;
  }
}

TEST(PreviousContents, ACopyThatCannotBeMadeIsAWarningAndTheRunGoesOn) {
  // The option makes the copy fail with this text while writing the file itself still works.
  test::MemoryFileSystem files({.copy_failure = "No space left on device"});
  files.put("site.mta", "old\r\n");
  auto result = test::run_with(files, fixture("full_run.answers"));
  EXPECT_EQ(result.status, kExitOk);
  EXPECT_EQ(result.out, fixture("full_run.stdout.expected"));
  EXPECT_EQ(files.content("site.mta"), fixture("full_run.mta.expected"));
  EXPECT_EQ(files.exists("site.mta~"), false);
  EXPECT_TRUE(result.err.starts_with(
      "mkmta: warning: cannot keep the previous contents of 'site.mta' in 'site.mta~': "
      "No space left on device; they are overwritten\n"))
      << result.err;
  // Many lines follow the first, and none of them may repeat the warning.
  EXPECT_EQ(test::count_of(result.err, "cannot keep"), 1u) << "said once";
}

TEST(PreviousContents, TheMemoryFileSystemModelsTheRealOne) {
  // The same early end as above, in memory.
  test::MemoryFileSystem files;
  files.put("site.mta", "old\r\n");
  auto ended = test::run_with(files, first_answers(5));
  EXPECT_EQ(ended.status, kExitEndOfInput);
  EXPECT_EQ(files.content("site.mta~"), "old\r\n");
  EXPECT_TRUE(ended.err.ends_with(kNote)) << ended.err;
  // Runs on the files the ended run left: its two lines are cut and replace the older copy, which
  // is then dropped on completion.
  auto complete = test::run_with(files, fixture("full_run.answers"));
  EXPECT_EQ(complete.status, kExitOk);
  EXPECT_EQ(files.exists("site.mta~"), false);
}

}  // namespace
}  // namespace mkmta
