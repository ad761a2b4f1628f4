// The real program: exit statuses, arguments, file permissions and the
// console failures that only a separate process shows.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/version_number.h"
#include "support/launch.h"
#include "support/temp_dir.h"

namespace mkmta {
namespace {

using test::fixture;
using test::Launch;
using test::read_file;
using test::TempDir;
using test::write_file;

struct Outcome {
  int status = -1;  // exit status, or -1 when killed
  int signal = 0;
  std::string out;
  std::string err;
};

// Runs the built program in `dir` on `input` (unless `how` names another
// standard input), started as `how` says otherwise, and waits for it.
Outcome launch(const TempDir& dir, const std::string& input, Launch how = {}) {
  how.folder = dir.path();
  if (how.stdin_path.empty()) {
    how.stdin_path = dir.file(".input");
    write_file(how.stdin_path, input);
  }
  how.out_path = dir.file(".stdout");
  how.err_path = dir.file(".stderr");
  int status = test::wait_status(test::start(how).pid);
  Outcome outcome;
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  outcome.out = read_file(how.out_path);
  outcome.err = read_file(how.err_path);
  return outcome;
}

TEST(Program, ACompleteScriptedRun) {
  TempDir dir;
  Outcome result = launch(dir, fixture("full_run.answers"));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, fixture("full_run.stdout.expected"));
  EXPECT_EQ(result.err, fixture("full_run.stderr.expected"));
  EXPECT_EQ(read_file(dir.file("site.mta")), fixture("full_run.mta.expected"));
}

TEST(Program, ExitStatuses) {
  struct {
    const char* input;
    int status;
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
    Outcome result = launch(dir, c.input);
    EXPECT_EQ(result.status, c.status) << c.input;
    EXPECT_EQ(result.err, c.diagnostic) << c.input;
  }
}

TEST(Program, NoStandardInputAtAll) {
  TempDir dir;
  Outcome result = launch(dir, "", {.stdin_path = "/dev/null"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "\n Do you want to enter a new met file, yes or no?...");
}

TEST(Program, ArgumentsNameBlankMetaFilesInOrder) {
  TempDir dir;
  std::string answers = fixture("full_run.answers");
  answers.replace(answers.find("site.mta"), 8, "''");
  Outcome result = launch(dir, answers, {.arguments = {"", "from-argument.mta", "spare.mta"}});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(dir.file("from-argument.mta")), fixture("full_run.mta.expected"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("spare.mta")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("site.mta")));
}

TEST(Program, HelpAndVersionAnswerAtOnceAndReadNothing) {
  struct {
    const char* option;
    const char* first_line;
  } cases[] = {{"--help", "Usage: mkmta [--help | --version]\n"},
               {"--version", "mkmta " MKMTA_VERSION "\n"}};
  for (const auto& c : cases) {
    TempDir dir;
    Outcome result = launch(dir, "y\nx.mta\n", {.arguments = {c.option, "y.mta"}});
    EXPECT_EQ(result.status, 0) << c.option;
    EXPECT_EQ(result.err, "") << c.option;
    EXPECT_TRUE(result.out.starts_with(c.first_line)) << result.out;
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.mta"))) << "no run";
    EXPECT_EQ(result.out.find("met file, yes or no"), std::string::npos) << "no prompt";
    // Output that cannot be written is a failure, as for a run.
    Outcome closed = launch(dir, "", {.arguments = {c.option}, .out = Launch::Out::kClosed});
    EXPECT_EQ(closed.status, 4) << c.option;
    EXPECT_EQ(closed.err, "mkmta: standard output: write error: Bad file descriptor\n");
  }
  // After "--", an option is a meta file name like any other.
  TempDir dir;
  std::string answers = fixture("full_run.answers");
  answers.replace(answers.find("site.mta"), 8, "''");
  Outcome result = launch(dir, answers, {.arguments = {"--", "--help"}});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, fixture("full_run.stdout.expected"));
  EXPECT_EQ(read_file(dir.file("--help")), fixture("full_run.mta.expected"));
}

TEST(Program, MetaFilesFollowTheUmask) {
  for (mode_t mask : {022, 027, 077}) {
    TempDir dir;
    Outcome result = launch(dir, fixture("full_run.answers"), {.umask = mask});
    ASSERT_EQ(result.status, 0);
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("site.mta").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666u & ~mask) << std::oct << mask;
  }
}

TEST(Program, AReadOnlyFileIsRefusedAtTheNameQuestion) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to switch to an unprivileged user";
  // The unprivileged user may not be able to enter the build folder: it
  // runs a copy of the program kept where everyone can reach it.
  TempDir program;
  ::chmod(program.path().c_str(), 0755);
  TempDir dir;
  ::chmod(dir.path().c_str(), 0777);
  write_file(dir.file("site.mta"), "keep me\n");
  ::chmod(dir.file("site.mta").c_str(), 0444);
  Outcome result = launch(dir, fixture("full_run.answers"),
                          {.as_nobody = true, .binary = test::runnable_copy_in(program.path())});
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
    Outcome result = launch(dir, fixture("two_files.answers"), {.out = c.out});
    EXPECT_EQ(result.signal, 0) << "not killed";
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(result.err, std::string("mkmta: standard output: write error: ") + c.reason + "\n");
    EXPECT_EQ(read_file(dir.file("a.mta")), "old\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("b.mta")));
  }
}

TEST(Program, AFolderAsStandardInputIsAReadError) {
  TempDir dir;
  Outcome result = launch(dir, "", {.stdin_path = "/"});
  EXPECT_EQ(result.status, 4);
  EXPECT_EQ(result.err, "mkmta: standard input: read error: Is a directory\n");
}

}  // namespace
}  // namespace mkmta
