// mkmta-check's command line, run in process: help, and the slips a user
// makes in naming the files.

#include "checker/check_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace mkmta::check {
namespace {

// What one run leaves behind. The two streams are kept apart so that a test can demand that the
// other one stayed empty.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Calls run_check in this process; the streams are read only after it has returned, so both texts
// are complete.
Outcome run(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  int status = run_check(arguments, out, err);
  return {status, out.str(), err.str()};
}

// Follows an error on the same line, which is why the expected errors below end in a semicolon and
// a blank, without a line break.
const char kUsage[] =
    "usage: mkmta-check META [--met DATA] [--format text|json] [--fail-on error|warning] "
    "[--threads N] [--report FILE.html] | --help | --version\n";

TEST(CheckCommand, HelpNamesEveryOptionAndExitStatus) {
  for (const char* option : {"--help", "-h"}) {
    Outcome outcome = run({option});
    SCOPED_TRACE(option);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    const std::string& help = outcome.out;
    EXPECT_EQ(help.rfind("Usage: mkmta-check [--help | --version]\n", 0), 0u) << help;
    // The leading line break ties each entry to the start of a line.
    for (const char* line : {"\n  --met DATA ", "\n  --format text|json ",
                             "\n  --fail-on error|warning ", "\n  --threads N ",
                             "\n  --report FILE.html ",
                             "\n  --help, -h ", "\n  --version ", "\n  -- ",
                             "\nExit status:\n  0  ", "\n  1  ", "\n  2  "}) {
      EXPECT_NE(help.find(line), std::string::npos) << line;
    }
    EXPECT_TRUE(help.ends_with("\nThe manual: man mkmta-check\n")) << help;
  }
}

TEST(CheckCommand, ASecondFileNameAsksWhetherItIsTheMetFile) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"site.mta", "site.dat"},
       "mkmta-check: more than one meta file: 'site.dat' (did you mean --met 'site.dat'?); "},
      {{"--format", "json", "site.mta", "data/site 1.dat"},
       "mkmta-check: more than one meta file: 'data/site 1.dat' (did you mean --met "
       "'data/site 1.dat'?); "},
  };
  // Only names without an option count: 'json' belongs to --format and is passed over. A name with
  // a blank is quoted in the hint too, so that it stays one word.
  for (const Case& c : cases) {
    Outcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.error + kUsage);
  }
}

}  // namespace
}  // namespace mkmta::check
