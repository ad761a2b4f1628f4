// The real program: exit statuses, arguments, file permissions and the
// console failures that only a separate process shows.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace mkmta {
namespace {

using testing::fixture;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

// Runs the built program as a separate process and checks what can be seen from outside: its exit
// status or signal, its two output streams and the files it leaves. A test fills in one of these,
// launch() forks, sets up the child's folder, descriptors, umask and user, executes the program
// and waits, and the findings come back as an Outcome. The defaults describe an ordinary run, so a
// test names just what differs.
struct Launch {
  std::vector<std::string> arguments = {};
  std::string stdin_path = {};  // empty: the input file written from `input`
  std::string input = {};
  // kClosed starts the program without descriptor 1, while kBrokenPipe gives it a pipe whose
  // reading end is already closed.
  enum class Out { kFile, kClosed, kBrokenPipe } out = Out::kFile;
  mode_t umask = 022;
  bool as_nobody = false;
};

// A normal exit sets status and leaves signal at 0; a killed process does the reverse. Tests can
// therefore tell a clean failure from a crash.
struct Outcome {
  int status = -1;  // exit status, or -1 when killed
  int signal = 0;
  std::string out;
  std::string err;
};

// Runs the built program in `dir` and waits for it.
Outcome launch(const TempDir& dir, const Launch& how) {
  std::string in_path = how.stdin_path;
  if (in_path.empty()) {
    in_path = dir.file(".input");
    write_file(in_path, how.input);
  }
  const std::string out_path = dir.file(".stdout");
  const std::string err_path = dir.file(".stderr");
  // -1 marks a pipe that was not made, so the parent knows below whether it has an end to close.
  int broken[2] = {-1, -1};
  if (how.out == Launch::Out::kBrokenPipe) {
    EXPECT_EQ(::pipe(broken), 0);
    ::close(broken[0]);  // nobody will ever read
  }
  pid_t pid = ::fork();
  if (pid == 0) {
    // Setup failures leave through _exit with 120 to 122, apart from the statuses 0 to 4 the tests
    // expect of the program. _exit also keeps the child from running the test process's exit
    // handlers or flushing its copied buffers.
    if (::chdir(dir.path().c_str()) != 0) ::_exit(120);
    ::umask(how.umask);
    int in = ::open(in_path.c_str(), O_RDONLY);
    ::dup2(in, 0);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    ::dup2(err, 2);
    switch (how.out) {
      case Launch::Out::kFile:
        ::dup2(::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666), 1);
        break;
      case Launch::Out::kClosed:
        ::close(1);
        break;
      case Launch::Out::kBrokenPipe:
        ::dup2(broken[1], 1);
        break;
    }
    // Comes after the redirections, so the output files are opened with the original rights. The
    // group goes first, because once the user is no longer root the group could not be changed.
    if (how.as_nobody && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(121);
    std::vector<char*> argv{const_cast<char*>(MKMTA_BINARY)};
    for (const std::string& a : how.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null pointer. The strings themselves belong to
    // how, which is still alive in the child.
    argv.push_back(nullptr);
    ::execv(MKMTA_BINARY, argv.data());
    ::_exit(122);
  }
  if (broken[1] >= 0) ::close(broken[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  Outcome outcome;
  // waitpid packs both outcomes into one number, so the exit status may be taken from it only
  // after WIFEXITED has confirmed a normal exit.
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  outcome.out = read_file(out_path);
  outcome.err = read_file(err_path);
  return outcome;
}

TEST(Program, ACompleteScriptedRun) {
  TempDir dir;
  Outcome result = launch(dir, {.input = fixture("full_run.answers")});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, fixture("full_run.stdout.expected"));
  EXPECT_EQ(result.err, fixture("full_run.stderr.expected"));
  EXPECT_EQ(read_file(dir.file("site.mta")), fixture("full_run.mta.expected"));
}

TEST(Program, ExitStatuses) {
  struct {
    const char* input;
    int status;
    // The number after "standard input" is the input line concerned: the unreadable answer is the
    // third line, hence 3, and empty input gives 1. A file that cannot be opened has no such
    // number.
    const char* diagnostic;
  } cases[] = {
      {"n\n", 0, ""},
      {"", 2,
       "mkmta: standard input:1: end of file while reading an answer "
       "(new met file, yes or no)\n"},
      {"y\nx.mta\nabc\n", 1,
       "mkmta: standard input:3: cannot read 'abc' as an integer answer "
       "(number of header lines)\n"},
      {"y\nx.mta\n99999999999\n", 1,
       "mkmta: standard input:3: '99999999999' is out of range for an integer answer "
       "(number of header lines)\n"},
      {"y\n'no/folder/x.mta'\n", 3,
       "mkmta: cannot open meta file 'no/folder/x.mta': No such file or directory\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    Outcome result = launch(dir, {.input = c.input});
    EXPECT_EQ(result.status, c.status) << c.input;
    EXPECT_EQ(result.err, c.diagnostic) << c.input;
  }
}

TEST(Program, NoStandardInputAtAll) {
  TempDir dir;
  Outcome result = launch(dir, {.stdin_path = "/dev/null"});
  EXPECT_EQ(result.status, 2);
  // The question is shown even though /dev/null ends at once, so the prompt must be flushed before
  // the end of input is noticed.
  EXPECT_EQ(result.out, "\n Do you want to enter a new met file, yes or no?...");
}

TEST(Program, ArgumentsNameBlankMetaFilesInOrder) {
  TempDir dir;
  std::string answers = fixture("full_run.answers");
  // Replaces the eight characters of the name with empty quotes, so the typed answer is blank. The
  // empty argument is then passed over and the next one is used.
  answers.replace(answers.find("site.mta"), 8, "''");
  Outcome result = launch(dir, {.arguments = {"", "from-argument.mta", "spare.mta"},
                                .input = answers});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(dir.file("from-argument.mta")), fixture("full_run.mta.expected"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("spare.mta")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("site.mta")));
}

TEST(Program, MetaFilesFollowTheUmask) {
  for (mode_t mask : {022, 027, 077}) {
    TempDir dir;
    Outcome result = launch(dir, {.input = fixture("full_run.answers"), .umask = mask});
    ASSERT_EQ(result.status, 0);
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("site.mta").c_str(), &info), 0);
    // Files are created with mode 0666 less the umask: 022 gives 0644, 027 gives 0640 and 077
    // gives 0600.
    EXPECT_EQ(info.st_mode & 0777, 0666u & ~mask) << std::oct << mask;
  }
}

TEST(Program, AReadOnlyFileIsRefusedAtTheNameQuestion) {
  // Root may write to a file whatever its mode, so the refusal can be seen only if the child
  // switches to another user, which itself takes root.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to switch to an unprivileged user";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0777);
  // The folder has been opened to everyone, so the refusal comes from the file's own mode of 0444.
  write_file(dir.file("site.mta"), "keep me\n");
  ::chmod(dir.file("site.mta").c_str(), 0444);
  Outcome result = launch(dir, {.input = fixture("full_run.answers"), .as_nobody = true});
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err, "mkmta: cannot open meta file 'site.mta': Permission denied\n");
  EXPECT_EQ(result.out.find("To get help"), std::string::npos);
  EXPECT_EQ(read_file(dir.file("site.mta")), "keep me\n");
}

// Output that cannot be shown ends the run when it is first handed over,
// before the first answer is read: nothing is asked unseen, and an existing
// meta file is left alone.
TEST(Program, AClosedOrBrokenStandardOutputEndsTheRunCleanly) {
  struct {
    Launch::Out out;
    const char* reason;
  } cases[] = {{Launch::Out::kClosed, "Bad file descriptor"},
               {Launch::Out::kBrokenPipe, "Broken pipe"}};
  for (const auto& c : cases) {
    TempDir dir;
    write_file(dir.file("a.mta"), "old\n");
    Outcome result = launch(dir, {.input = fixture("two_files.answers"), .out = c.out});
    // Writing to a pipe without a reader normally kills a process with SIGPIPE. Here the write has
    // to fail with an error instead, so that the program can report it and exit with 4.
    EXPECT_EQ(result.signal, 0) << "not killed";
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(result.err, std::string("mkmta: standard output: write error: ") + c.reason + "\n");
    EXPECT_EQ(read_file(dir.file("a.mta")), "old\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("b.mta")));
  }
}

TEST(Program, AFolderAsStandardInputIsAReadError) {
  TempDir dir;
  // A folder opens for reading but cannot be read, so the status is 4 and not the 2 that stands
  // for the end of input.
  Outcome result = launch(dir, {.stdin_path = "/"});
  EXPECT_EQ(result.status, 4);
  EXPECT_EQ(result.err, "mkmta: standard input: read error: Is a directory\n");
}

}  // namespace
}  // namespace mkmta
