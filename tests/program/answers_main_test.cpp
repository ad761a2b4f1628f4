// The real mkmta-answers, piped into the real mkmta as the manual shows:
// a meta file changed in place, a refusal that leaves it alone, and the
// exit statuses a shell sees.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <string>

#include "support/launch.h"
#include "support/temp_dir.h"
#include "support/text.h"

namespace mkmta {
namespace {

using test::fixture;
using test::read_file;
using test::TempDir;
using test::write_file;

// Runs `command` with sh in `dir`, the two programs named by $ANSWERS and
// $MKMTA, standard error to .stderr; returns its exit status.
int shell(const TempDir& dir, const std::string& command) {
  test::Launch how{.folder = dir.path(),
                   .arguments = {"-c", "ANSWERS='" MKMTA_ANSWERS_BINARY "' MKMTA='" MKMTA_BINARY
                                       "'; " + command},
                   .out = test::Launch::Out::kDiscarded,
                   .err_path = dir.file(".stderr"),
                   .binary = "/bin/sh"};
  int status = test::wait_status(test::start(how).pid);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string kSite = fixture("full_run.mta.expected");

TEST(AnswersProgram, ChangesAMetaFileInPlaceThroughAPipe) {
  TempDir dir;
  write_file(dir.file("site.mta"), kSite);
  // Column 5 is free among the fixture's 40 columns.
  EXPECT_EQ(shell(dir, "$ANSWERS --set EDCS_AC_AIR_TEMPERATURE=5 site.mta | $MKMTA >/dev/null"),
            0);
  std::vector<std::string> lines = test::meta_lines(read_file(dir.file("site.mta")));
  ASSERT_EQ(lines.size(), 61u);
  EXPECT_EQ(lines[19],
            "EDCS_AC_AIR_TEMPERATURE                               5     "
            "EDCS_UNITS_DEGREE_CELSIUS\r\n");
  lines[19] = test::meta_lines(kSite)[19];
  std::string rest;
  for (const std::string& line : lines) rest += line;
  EXPECT_EQ(rest, kSite);
}

TEST(AnswersProgram, ARefusedChangeLeavesTheFileAlone) {
  TempDir dir;
  write_file(dir.file("site.mta"), kSite);
  EXPECT_EQ(shell(dir, "$ANSWERS --set 20=6,x site.mta | $MKMTA >/dev/null; exit 0"), 0);
  EXPECT_EQ(read_file(dir.file("site.mta")), kSite);
  std::string err = read_file(dir.file(".stderr"));
  EXPECT_NE(err.find("mkmta-answers: --set 20=6,x: "), std::string::npos) << err;
  EXPECT_NE(err.find("mkmta: standard input:1: end of file"), std::string::npos) << err;
}

TEST(AnswersProgram, ExitStatuses) {
  TempDir dir;
  write_file(dir.file("site.mta"), kSite);
  write_file(dir.file("short.mta"), kSite.substr(0, 1000));
  EXPECT_EQ(shell(dir, "$ANSWERS site.mta >/dev/null"), 0);
  EXPECT_EQ(shell(dir, "$ANSWERS short.mta"), 1);
  EXPECT_EQ(shell(dir, "$ANSWERS missing.mta"), 2);
  EXPECT_EQ(shell(dir, "$ANSWERS"), 2);
  // A closed standard output is a write error, not a kill by SIGPIPE.
  EXPECT_EQ(shell(dir, "$ANSWERS site.mta >&-"), 2);
}

}  // namespace
}  // namespace mkmta
