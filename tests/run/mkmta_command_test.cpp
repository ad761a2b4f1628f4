// mkmta's command line: --help and --version as the first argument, "--" to
// end the options, every other argument a meta file name.

#include "run/mkmta_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "common/version_number.h"
#include "dialogue/output_sink.h"
#include "support/harness.h"
#include "support/memory_files.h"
#include "support/temp_dir.h"
#include "support/text.h"

namespace mkmta {
namespace {

using Request = CommandLine::Request;
using Names = std::vector<std::string>;

// Each row pairs an argument list with the request and names it must give, so a new rule of the
// command line needs only a new row. In {"--", "--"} the first dash pair ends the options and is
// dropped, while the second is kept as a name. In {"a.mta", "--help"} the name comes first, so
// both strings are names.
TEST(CommandLine, OnlyTheFirstArgumentIsAnOption) {
  struct {
    Names arguments;
    Request request;
    Names names;
  } cases[] = {
      {{}, Request::kRun, {}},
      {{"--help"}, Request::kHelp, {}},
      {{"--version"}, Request::kVersion, {}},
      {{"--help", "a.mta"}, Request::kHelp, {}},
      {{"--version", "--help"}, Request::kVersion, {}},
      {{"a.mta", "--help"}, Request::kRun, {"a.mta", "--help"}},
      {{"a.mta", "--version"}, Request::kRun, {"a.mta", "--version"}},
      {{"--"}, Request::kRun, {}},
      {{"--", "--help"}, Request::kRun, {"--help"}},
      {{"--", "--"}, Request::kRun, {"--"}},
      {{"a.mta", "--", "b.mta"}, Request::kRun, {"a.mta", "--", "b.mta"}},
      {{"-h"}, Request::kRun, {"-h"}},
      {{"--helpful.mta"}, Request::kRun, {"--helpful.mta"}},
      {{"-"}, Request::kRun, {"-"}},
      {{""}, Request::kRun, {""}},
  };
  for (const auto& c : cases) {
    CommandLine line = parse_command_line(c.arguments);
    // The printed argument list is attached to both checks, because one loop runs all the rows and
    // a bare mismatch would not tell which row failed.
    std::string shown = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.request, c.request) << shown;
    EXPECT_EQ(line.meta_file_names, c.names) << shown;
  }
}

// The input would start a run and name x.mta if the option were not honoured, so the empty file
// system shows that help came instead of a run.
TEST(CommandLine, HelpTellsWhatTheProgramDoesItsArgumentsStatusesAndManual) {
  test::MemoryFileSystem files;
  auto result = test::run_with(files, "y\nx.mta\n", {"--help"});
  EXPECT_EQ(result.status, kExitOk);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(files.files().empty()) << "no run: no meta file";
  EXPECT_EQ(result.out, usage_text()) << "nothing but the usage, no prompt";
  std::vector<std::string> lines = test::lines_of(result.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines[0].starts_with("Usage: mkmta ")) << lines[0];
  EXPECT_NE(result.out.find("meta file (.mta)"), std::string::npos);
  EXPECT_NE(result.out.find("META-FILE is used, in order, as the name of a meta file whose typed"
                            " name\nis blank"),
            std::string::npos);
  // The statuses as the README lists them.
  for (const char* status : {
           "  0  normal end\n",
           "  1  an answer could not be read as a number (syntax error, or out of range)\n",
           "  2  standard input ended before the run did\n",
           "  3  a meta file could not be opened or written\n",
           "  4  standard input could not be read, or standard output could not be written\n",
           "  5  internal error\n",
       }) {
    // Exactly one match is asked for, so a status line that is reworded, dropped or printed twice
    // fails here.
    EXPECT_EQ(test::count_of(result.out, status), 1u) << status;
  }
  EXPECT_TRUE(result.out.ends_with("man mkmta\n"));
  // The limit keeps the usage readable on an 80 column terminal; size() counts bytes.
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
}

TEST(CommandLine, VersionNamesTheProgramItsVersionAndLicence) {
  test::MemoryFileSystem files;
  auto result = test::run_with(files, "y\nx.mta\n", {"--version"});
  EXPECT_EQ(result.status, kExitOk);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(files.files().empty());
  EXPECT_EQ(result.out, version_text());
  std::vector<std::string> lines = test::lines_of(result.out);
  // This has to stop the test when it fails, since lines[0] to lines[2] are indexed below.
  ASSERT_GE(lines.size(), 3u);
  // The two literals are joined by the compiler, so MKMTA_VERSION has to stay a macro that expands
  // to a string literal.
  EXPECT_EQ(lines[0], "mkmta " MKMTA_VERSION);
  EXPECT_EQ(lines[1], "Copyright (C) 2026 The mkmta developers");
  EXPECT_TRUE(lines[2].starts_with("License: MIT")) << lines[2];
}

// The sink accepts all text and throws only on flush, as a buffered output does when its
// descriptor is closed. The test therefore passes only if run_mkmta flushes before it returns and
// turns the RunError into its status and a message prefixed with "mkmta: ".
TEST(CommandLine, HelpOrVersionThatCannotBeShownFails) {
  class ClosedOutput final : public OutputSink {
   public:
    void write(std::string_view) override {}
    void flush() override {
      throw RunError(kExitConsole, "standard output: write error: Bad file descriptor");
    }
  };
  for (const char* option : {"--help", "--version"}) {
    std::stringbuf in("");
    // Sink and error stream are new for each option, so err holds the message of one run only.
    ClosedOutput out;
    std::ostringstream err;
    test::MemoryFileSystem files;
    EXPECT_EQ(run_mkmta(in, out, err, {option}, files), kExitConsole) << option;
    EXPECT_EQ(err.str(), "mkmta: standard output: write error: Bad file descriptor\n");
  }
}

TEST(CommandLine, AfterTheDoubleDashAnOptionIsAMetaFileName) {
  // The typed name is blank, so the first argument after "--" names the file.
  std::vector<std::string> answers = test::lines_of(test::fixture("full_run.answers"));
  // Element 1 answers the name question. It is a quoted empty string because an empty line would
  // be passed over and the next answer taken as the name.
  answers[1] = "''";
  test::MemoryFileSystem files;
  auto result = test::run_with(files, test::joined(answers), {"--", "--help"});
  EXPECT_EQ(result.status, kExitOk) << result.err;
  // The dialogue has to match the fixture's even though the name comes from the arguments.
  EXPECT_EQ(result.out, test::fixture("full_run.stdout.expected"));
  ASSERT_EQ(files.files().size(), 1u) << "the double dash names no file";
  EXPECT_EQ(files.content("--help"), test::fixture("full_run.mta.expected"));
}

}  // namespace
}  // namespace mkmta
