// The README's recipes from a met file, run command for command as the
// README writes them. The first, "Start from your met file", runs on the
// committed week of the Greensboro TMY3 file: the draft with the site given
// goes through mkmta, and the meta file checks clean against its met file.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <string>

#include "support/launch.h"
#include "support/readme_blocks.h"
#include "support/temp_dir.h"
#include "support/text.h"

namespace mkmta {
namespace {

using test::read_file;
using test::write_file;

// The folder of the built programs, put first on the PATH as the README does.
std::string build_folder() {
  std::string binary = MKMTA_ANSWERS_BINARY;
  return binary.substr(0, binary.rfind('/'));
}

// Runs `commands` with /bin/sh in `dir`, the built programs first on the
// PATH and the project's folder as "$OLDPWD", as after the README's
// `cd "$(mktemp -d)"`; expects them to end with status 0 and nothing on
// standard error, and returns their standard output.
std::string run_recipe(const test::TempDir& dir, const std::string& commands) {
  const std::string project = std::string(MKMTA_FIXTURES) + "/../..";
  test::Launch how{.folder = dir.path(),
                   .arguments = {"-c", "cd '" + project + "' && cd '" + dir.path() + "' && PATH='" + build_folder() +
                                           "':\"$PATH\"\n" + commands},
                   .out_path = dir.file("out"),
                   .err_path = dir.file("err"),
                   .binary = "/bin/sh"};
  int status = test::wait_status(test::start(how).pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_file(dir.file("out")) << read_file(dir.file("err"));
  EXPECT_EQ(read_file(dir.file("err")), "");
  return read_file(dir.file("out"));
}

TEST(StartRecipe, FourCommandsFromACsvFileToACleanCheck) {
  const std::string commands = test::readme_block("## Start from your met file");
  EXPECT_NE(commands.find("mkmta-answers --from-met data.csv"), std::string::npos) << commands;
  EXPECT_NE(commands.find("mkmta-check site.mta --met data.csv --fail-on warning"), std::string::npos);

  test::TempDir dir;
  write_file(dir.file("data.csv"), test::fixture("real/greensboro_week.csv"));
  // The check's closing line; grep found no answer left for the user.
  const std::string out = run_recipe(dir, commands);
  EXPECT_NE(out.find("\n0 errors, 0 warnings\n"), std::string::npos) << out;
  // Each column's name from the CSV names line, blanks and all.
  EXPECT_NE(out.find(" 8  Dry-bulb (C)  "), std::string::npos) << out;
  EXPECT_NE(out.find(" 11  Pressure (mbar)  "), std::string::npos) << out;
  EXPECT_EQ(out.find("HERE"), std::string::npos) << out;
  EXPECT_EQ(test::meta_lines(read_file(dir.file("site.mta"))).size(), 61u);
}

// The recipe "Station files as they come": on the committed PVGIS file as
// PVGIS wrote it, the copy and its answers, mkmta, and a check with neither
// error nor warning.
TEST(WriteMetRecipe, APvgisFileAsItComesToACleanCheck) {
  const std::string commands = test::readme_block("### Station files as they come: --write-met");
  EXPECT_NE(commands.find("--write-met pvgis.met"), std::string::npos) << commands;
  test::TempDir dir;
  // The recipe copies the fixture from "$OLDPWD"; each command must succeed.
  const std::string out = run_recipe(dir, "set -e\n" + commands);
  EXPECT_NE(out.find("\n0 errors, 0 warnings\n"), std::string::npos) << out;
  // The copy: the stamp of 00:10 UTC as year, day, hour and minute, then
  // the temperature and the wind speed as PVGIS wrote them.
  const std::string met = read_file(dir.file("pvgis.met"));
  EXPECT_EQ(met.substr(0, met.find('\n', met.find('\n') + 1) + 1),
            "year,day,hour,minute,T2m,WS10m\n2016,1,0,10,3.44,1.43\n");
  // The site from the header.
  const std::string answers = read_file(dir.file("pvgis.answers"));
  EXPECT_NE(answers.find("45.000       site latitude (line 1 of 'pvgis.csv': Latitude (decimal degrees): 45.000)"),
            std::string::npos)
      << answers;
}

}  // namespace
}  // namespace mkmta
