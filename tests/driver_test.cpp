// Whole runs in-process: the hand-written fixtures, the outer flow and every
// way a run can end.

#include "run/driver.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/errors.h"
#include "dialogue/fd_streams.h"
#include "support/harness.h"
#include "support/temp_dir.h"
#include "support/text.h"

namespace mkmta {
namespace {

using test::fixture;
using test::joined;
using test::lines_of;
using test::read_file;
using test::run_in;
using test::TempDir;
using test::write_file;

// Runs the whole dialogue in-process on scripted answers and compares the exit status, the console
// text, the diagnostics and the meta files left in a temporary folder. Most scripts start from the
// full_run answers and change a line or two by index, so the order of lines in that fixture
// matters: the yes-or-no answer, the file name, the met file's own answers and a final "n". The
// expected files serve as the reference for complete runs and, as prefixes, for runs that stop
// early.
const std::string kFirstPrompt = "\n Do you want to enter a new met file, yes or no?...";
const std::string kNameNotice =
    "\n\n Enter the name of the meta file, up to 160 characters long.\n"
    "   NOTE: It must have a .mta extension.\n\n";
const std::string kIntroduction =
    "\n\n To get help for any entry enter 8888. You will be asked about general data\n"
    " and site information first.\n\n\n";
// Tests append the unit number and a question mark: "90?" for the first met file and "91?" for the
// second. Asking again for the same met file does not raise the number.
const std::string kBlankNameRequest =
    "File name missing or blank - please enter file name\nUNIT ";

// The answers of the one-met-file fixture, with the name line replaced.
std::string full_run_named(const std::string& name_line) {
  std::vector<std::string> lines = lines_of(fixture("full_run.answers"));
  // Index 0 is the yes-or-no answer, so the name is at index 1. The text goes in as typed, which
  // lets callers pass quotes, blanks or a slash.
  lines[1] = name_line;
  return joined(lines);
}

// The answers of the fixture between the name and the last question.
std::vector<std::string> met_file_answers() {
  std::vector<std::string> lines = lines_of(fixture("full_run.answers"));
  // Leaves out the first yes, the name and the closing "n", so that a test can repeat this block
  // for several met files and put its own yes and name in front of each.
  return {lines.begin() + 2, lines.end() - 1};
}

TEST(Driver, OneMetFileMatchesTheHandWrittenFixtures) {
  TempDir dir;
  auto result = run_in(dir.path(), fixture("full_run.answers"));
  EXPECT_EQ(result.status, kExitOk);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, fixture("full_run.stdout.expected"));
  std::string meta = read_file(dir.file("site.mta"));
  EXPECT_EQ(meta, fixture("full_run.mta.expected"));
  auto lines = test::meta_lines(meta);
  ASSERT_EQ(lines.size(), 61u);
  // Index 13 is the 14th record. Meta files end their lines with a carriage return and a line
  // feed, and meta_lines keeps both.
  EXPECT_EQ(lines[13], std::string(kSeparatorText) + "\r\n");
}

TEST(Driver, TwoMetFilesMatchTheHandWrittenFixtures) {
  TempDir dir;
  auto result = run_in(dir.path(), fixture("two_files.answers"));
  EXPECT_EQ(result.status, kExitOk);
  EXPECT_EQ(result.out, fixture("two_files.stdout.expected"));
  EXPECT_EQ(read_file(dir.file("a.mta")), fixture("two_files_a.mta.expected"));
  EXPECT_EQ(read_file(dir.file("b.mta")), fixture("two_files_b.mta.expected"));
  // The listing is shown once per met file, so two files give two of these headings.
  EXPECT_EQ(test::count_of(result.out, " For verification purposes:\n"), 2u);
}

TEST(Driver, OnlyYMeansYes) {
  // The first character of the value decides. In "' y'" the quotes keep the leading blank, so it
  // means no, while a slash or a comma gives no value at all.
  for (const char* no : {"n", "no", "x", "1", "''", "/", ",", "' y'", "N"}) {
    TempDir dir;
    auto result = run_in(dir.path(), std::string(no) + "\n");
    EXPECT_EQ(result.status, kExitOk) << no;
    EXPECT_EQ(result.out, kFirstPrompt) << no;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << no;
  }
  for (const char* yes : {"y", "Y", "yes", "Yes", "yellow", "'y'"}) {
    TempDir dir;
    auto result = run_in(dir.path(), std::string(yes) + "\n");
    // A yes leads on to the name question, which finds no input left. That is why these runs end
    // with the end-of-input status rather than success.
    EXPECT_EQ(result.status, kExitEndOfInput) << yes;
    EXPECT_EQ(result.out, kFirstPrompt + kNameNotice) << yes;
  }
}

TEST(Driver, AnExistingFileHoldsOnlyThisRunsRecords) {
  TempDir dir;
  // Old contents of a single repeated letter: if the run appended to them or overwrote them in
  // place without truncating, leftover letters would break the comparison below.
  write_file(dir.file("site.mta"), std::string(20000, 'x'));
  auto result = run_in(dir.path(), fixture("full_run.answers"));
  EXPECT_EQ(result.status, kExitOk);
  EXPECT_EQ(read_file(dir.file("site.mta")), fixture("full_run.mta.expected"));
}

TEST(Driver, AnExistingFileIsKeptUntilTheFirstRecord) {
  TempDir dir;
  write_file(dir.file("site.mta"), "precious\n");
  // The input stops after the name, so the file has been opened but no record has been produced.
  // Truncating at open time would already have lost the old contents here.
  auto result = run_in(dir.path(), "y\nsite.mta\n");
  EXPECT_EQ(result.status, kExitEndOfInput);
  EXPECT_EQ(read_file(dir.file("site.mta")), "precious\n");
  EXPECT_EQ(result.err, "mkmta: standard input: end of file while reading an answer\n");
  // A new file is created at the name question all the same.
  auto fresh = run_in(dir.path(), "y\nnew.mta\n");
  EXPECT_TRUE(std::filesystem::exists(dir.file("new.mta")));
  EXPECT_EQ(read_file(dir.file("new.mta")), "");
}

TEST(Driver, NamesAreUsedAsTyped) {
  struct {
    const char* typed;
    // Without quotes a name stops at the first blank, so "site 1.mta" becomes "site". Quotes keep
    // inner blanks, but blanks at either end are still trimmed. Double quotes let a name contain
    // an apostrophe, and the path is quoted because of its slash.
    const char* file;
  } cases[] = {{"site1", "site1"},
               {"'site 1.mta'", "site 1.mta"},
               {"site 1.mta", "site"},
               {"'  padded.mta  '", "padded.mta"},
               {"\"it's.mta\"", "it's.mta"},
               {"'sub/inner.mta'", "sub/inner.mta"}};
  for (const auto& c : cases) {
    TempDir dir;
    // The folder has to exist beforehand, because opening a file in a missing folder ends the run
    // instead of creating it.
    std::filesystem::create_directory(dir.file("sub"));
    auto result = run_in(dir.path(), full_run_named(c.typed));
    EXPECT_EQ(result.status, kExitOk) << c.typed << result.err;
    EXPECT_EQ(read_file(dir.file(c.file)), fixture("full_run.mta.expected")) << c.typed;
  }
}

TEST(Driver, ABlankNameTakesTheNextArgument) {
  TempDir dir;
  // The argument of blanks is skipped, " site2.mta " is trimmed and used, and the third is left
  // alone because one usable name is enough.
  auto result = run_in(dir.path(), full_run_named("''"), {"  ", " site2.mta ", "unused.mta"});
  EXPECT_EQ(result.status, kExitOk) << result.err;
  EXPECT_EQ(read_file(dir.file("site2.mta")), fixture("full_run.mta.expected"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("unused.mta")));
  EXPECT_EQ(result.out, fixture("full_run.stdout.expected")) << "arguments show nothing";
}

TEST(Driver, ASlashAtTheFirstNameQuestionIsBlank) {
  TempDir dir;
  // A slash leaves the previous answer as it was. Nothing has been typed for the name yet, so it
  // stays blank and the argument is taken.
  auto result = run_in(dir.path(), full_run_named("/"), {"arg.mta"});
  EXPECT_EQ(result.status, kExitOk);
  EXPECT_EQ(read_file(dir.file("arg.mta")), fixture("full_run.mta.expected"));
}

TEST(Driver, ABlankNameWithNoArgumentLeftIsAskedFor) {
  TempDir dir;
  std::vector<std::string> lines = lines_of(fixture("full_run.answers"));
  lines[1] = "'   '";
  // The blank name brings the first request, the empty quotes bring a second and the slash a
  // third, which asked.mta answers. The three requests carry the same 90 because they belong to
  // the same met file.
  lines.insert(lines.begin() + 2, {"''", "/", "asked.mta"});
  auto result = run_in(dir.path(), joined(lines));
  EXPECT_EQ(result.status, kExitOk) << result.err;
  EXPECT_EQ(read_file(dir.file("asked.mta")), fixture("full_run.mta.expected"));
  std::string expected_start = kFirstPrompt + kNameNotice + kBlankNameRequest + "90?" +
                               kBlankNameRequest + "90?" + kBlankNameRequest + "90?" +
                               kIntroduction;
  EXPECT_EQ(result.out.substr(0, expected_start.size()), expected_start);
}

TEST(Driver, EndOfInputAtTheBlankNameRequestEndsTheRun) {
  TempDir dir;
  auto result = run_in(dir.path(), "y\n''\n");
  EXPECT_EQ(result.status, kExitEndOfInput);
  EXPECT_EQ(result.out, kFirstPrompt + kNameNotice + kBlankNameRequest + "90?");
  // No name was ever settled, so no file may have been created.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(Driver, ArgumentNamesServeOneMetFileAndTheUnitCountsUp) {
  // First met file: blank, so the argument; second: a slash keeps the blank
  // typed answer, and with no argument left the name is asked for as unit 91.
  TempDir dir;
  std::vector<std::string> block = met_file_answers();
  std::vector<std::string> lines = {"y", "''"};
  lines.insert(lines.end(), block.begin(), block.end());
  // A name taken from an argument does not become the typed answer. If it did, the slash would
  // pick first.mta again and overwrite it, and no request for unit 91 would appear.
  lines.insert(lines.end(), {"y", "/", "second.mta"});
  lines.insert(lines.end(), block.begin(), block.end());
  lines.push_back("n");
  auto result = run_in(dir.path(), joined(lines), {"first.mta"});
  EXPECT_EQ(result.status, kExitOk) << result.err;
  EXPECT_EQ(read_file(dir.file("first.mta")), fixture("full_run.mta.expected"));
  EXPECT_EQ(read_file(dir.file("second.mta")), fixture("full_run.mta.expected"));
  EXPECT_EQ(test::count_of(result.out, kBlankNameRequest), 1u);
  EXPECT_NE(result.out.find(kBlankNameRequest + "91?" + kIntroduction), std::string::npos);
}

TEST(Driver, TheSameNameTwiceKeepsTheLaterMetFile) {
  TempDir dir;
  std::vector<std::string> block = met_file_answers();
  std::vector<std::string> lines = {"y", "same.mta"};
  lines.insert(lines.end(), block.begin(), block.end());
  lines.insert(lines.end(), {"y", "/"});  // the typed name is kept
  std::vector<std::string> second = block;
  second[1] = "7";  // header lines differ (the first answer, 100, asks for help)
  lines.insert(lines.end(), second.begin(), second.end());
  lines.push_back("n");
  auto result = run_in(dir.path(), joined(lines));
  EXPECT_EQ(result.status, kExitOk) << result.err;
  std::string expected = fixture("full_run.mta.expected");
  // Changes the first match alone, and puts two characters in place of two so that the columns
  // after it do not move. The rest of the second met file must equal the fixture.
  expected.replace(expected.find(" 5     EDCS_UNITS_UNITLESS"), 2, " 7");
  EXPECT_EQ(read_file(dir.file("same.mta")), expected);
}

TEST(Driver, EndOfInputAtTheLastQuestionKeepsEverything) {
  TempDir dir;
  std::vector<std::string> lines = lines_of(fixture("full_run.answers"));
  // Drops the closing "n". The last met file is finished by the time that question is asked, so
  // the missing answer changes the exit status but neither the listing nor the file.
  lines.pop_back();
  auto result = run_in(dir.path(), joined(lines));
  EXPECT_EQ(result.status, kExitEndOfInput);
  EXPECT_EQ(result.out, fixture("full_run.stdout.expected")) << "the listing and last prompt";
  EXPECT_EQ(result.err, "mkmta: standard input: end of file while reading an answer\n");
  EXPECT_EQ(read_file(dir.file("site.mta")), fixture("full_run.mta.expected"));
}

TEST(Driver, AnUnreadableAnswerEndsTheRunAndKeepsTheRecords) {
  TempDir dir;
  // Header lines 5 and sub-header lines 0 are recorded, then the latitude
  // question gets a word.
  auto result = run_in(dir.path(), "y\nx.mta\n5\n0\nabc\n38.5\n");
  EXPECT_EQ(result.status, kExitBadAnswer);
  EXPECT_EQ(result.err,
            "mkmta: standard input: syntax error: cannot read 'abc' as a real answer\n");
  std::string meta = read_file(dir.file("x.mta"));
  // The two accepted answers gave one record each. The 38.5 that follows the word in the input is
  // not tried as a second answer to the latitude question.
  EXPECT_EQ(test::meta_lines(meta).size(), 2u);
  EXPECT_TRUE(meta.starts_with("NHRD_LINES"));
  EXPECT_TRUE(result.out.ends_with(" South...."));
}

TEST(Driver, AMetaFileThatCannotBeOpenedEndsTheRunAtTheNameQuestion) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("folder"));
  struct {
    const char* name;
    const char* reason;
  } cases[] = {{"folder", "Is a directory"},
               {"'missing/x.mta'", "No such file or directory"},
               {"'x.mta/'", "Is a directory"}};
  for (const auto& c : cases) {
    // The 5 after the name is there so that a run which wrongly went on would have an answer to
    // read and would show the introduction.
    auto result = run_in(dir.path(), std::string("y\n") + c.name + "\n5\n");
    EXPECT_EQ(result.status, kExitMetaFile) << c.name;
    EXPECT_EQ(result.out, kFirstPrompt + kNameNotice) << "no introduction after a failure";
    EXPECT_TRUE(result.err.starts_with("mkmta: cannot open meta file '")) << result.err;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
  }
}

TEST(Driver, EarlierMetaFilesAreWholeWhenALaterOneCannotBeOpened) {
  TempDir dir;
  std::vector<std::string> lines = lines_of(fixture("full_run.answers"));
  // Turns the closing "n" into a yes, so that a second met file is begun and then fails at its
  // name. The first one must already be complete on disk.
  lines.back() = "y";
  lines.push_back("'no/such/folder.mta'");
  auto result = run_in(dir.path(), joined(lines));
  EXPECT_EQ(result.status, kExitMetaFile);
  EXPECT_NE(result.err.find("'no/such/folder.mta'"), std::string::npos);
  EXPECT_EQ(read_file(dir.file("site.mta")), fixture("full_run.mta.expected"));
}

TEST(Driver, WindowsLineEndsReadTheSame) {
  TempDir dir;
  std::string answers = fixture("full_run.answers");
  std::string crlf;
  // A carriage return that stayed attached to an answer would spoil names and numbers alike, so
  // comparing both the console text and the file covers every answer in the script.
  for (char c : answers) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  auto result = run_in(dir.path(), crlf);
  EXPECT_EQ(result.status, kExitOk);
  EXPECT_EQ(result.out, fixture("full_run.stdout.expected"));
  EXPECT_EQ(read_file(dir.file("site.mta")), fixture("full_run.mta.expected"));
}

TEST(Driver, AReadErrorIsNotTheEndOfInput) {
  TempDir dir;
  // A folder can be opened for reading, but read() on it fails with "Is a directory". That gives a
  // real read error without any special device.
  int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  FdSource in(folder);
  test::StringSink out;
  std::ostringstream err;
  PosixFileSystem files(dir.path());
  int status = run_mkmta(in, out, err, {}, files);
  ::close(folder);
  EXPECT_EQ(status, kExitConsole);
  EXPECT_EQ(err.str(), "mkmta: standard input: read error: Is a directory\n");
  EXPECT_EQ(out.text(), kFirstPrompt);
}

TEST(Driver, AConsoleThatCannotBeWrittenEndsTheRun) {
  // Writes are accepted and dropped, and the error comes from flush, so the run fails at the
  // moment output is handed over rather than when it is composed.
  class BrokenSink final : public OutputSink {
   public:
    void write(std::string_view) override {}
    void flush() override { throw RunError(kExitConsole, "standard output: write error: Broken pipe"); }
  };
  TempDir dir;
  std::stringbuf in(fixture("full_run.answers"));
  BrokenSink out;
  std::ostringstream err;
  PosixFileSystem files(dir.path());
  int status = run_mkmta(in, out, err, {}, files);
  EXPECT_EQ(status, kExitConsole);
  EXPECT_EQ(err.str(), "mkmta: standard output: write error: Broken pipe\n");
  EXPECT_EQ(read_file(dir.file("site.mta")), fixture("full_run.mta.expected"))
      << "all answers were buffered, so the file is complete before the final flush";
}


// Feeding only the first k answer lines of a two-met-file run, for every k:
// the run ends with the end-of-input status (0 once the final "n" is read),
// the console shows what the full run shows up to that point, each meta
// file holds a whole-line prefix of its full contents, and a file that got
// no record yet keeps its old contents.
TEST(Driver, EndOfInputAfterEveryAnswerLosesNothing) {
  std::vector<std::string> answers = lines_of(fixture("two_files.answers"));
  const std::string full_out = fixture("two_files.stdout.expected");
  const std::string full_a = fixture("two_files_a.mta.expected");
  const std::string full_b = fixture("two_files_b.mta.expected");
  const std::string old = "old contents\n";
  // Goes up to and including the full count, so the last round is the complete run and k = 0 has
  // no input at all.
  for (std::size_t k = 0; k <= answers.size(); ++k) {
    SCOPED_TRACE("first " + std::to_string(k) + " answers");
    TempDir dir;
    write_file(dir.file("a.mta"), old);
    write_file(dir.file("b.mta"), old);
    std::vector<std::string> prefix(answers.begin(), answers.begin() + k);
    auto result = run_in(dir.path(), joined(prefix));
    if (k == answers.size()) {
      EXPECT_EQ(result.status, kExitOk);
      EXPECT_EQ(result.out, full_out);
      EXPECT_EQ(result.err, "");
    } else {
      EXPECT_EQ(result.status, kExitEndOfInput);
      EXPECT_EQ(result.err, "mkmta: standard input: end of file while reading an answer\n");
      EXPECT_TRUE(full_out.starts_with(result.out));
    }
    for (const auto& [name, full] : {std::pair{"a.mta", full_a}, std::pair{"b.mta", full_b}}) {
      std::string meta = read_file(dir.file(name));
      // Untouched old contents mean that no record had been produced for this file yet, so there
      // is nothing to compare with the full version.
      if (meta == old) continue;
      EXPECT_TRUE(full.starts_with(meta)) << name;
      EXPECT_TRUE(meta.empty() || meta.ends_with("\r\n")) << name;
    }
    // Needed in addition to the loop above, which would let a file pass that was never written or
    // was cut short at a line end.
    if (k == answers.size()) {
      EXPECT_EQ(read_file(dir.file("a.mta")), full_a);
      EXPECT_EQ(read_file(dir.file("b.mta")), full_b);
    }
  }
}

// The records accepted before an unreadable answer stay; the run ends at
// that question with the bad-answer status.
TEST(Driver, UnreadableAnswersAtEveryKindOfQuestion) {
  const char* bad_tokens[] = {"abc", "5abc", "1-2", "-",   "1e",   "1e+", "2147483648",
                              "1e39", "inf", "nan", "true", ".f.", "2*5"};
  // Each place names one answer to spoil and what must survive it. For example, the averaging code
  // is the answer at index 37, and 21 records are on disk when it is asked.
  struct Place {
    const char* what;
    std::size_t line;     // the answer replaced, counted from 0
    std::size_t records;  // records written before it
    bool real;            // a real question reads 2147483648 well
  } places[] = {
      {"integer question (header lines)", 2, 0, false},
      {"real question (latitude)", 6, 2, true},
      {"column question (hour)", 29, 16, false},
      {"averaging code", 37, 21, false},
      {"period", 40, 23, true},
  };
  std::vector<std::string> answers = lines_of(fixture("full_run.answers"));
  // These checks tie the indexes in the table to the fixture. If an answer is added or removed
  // there, the test stops here instead of spoiling a different question.
  ASSERT_EQ(answers[6], "38.5");
  ASSERT_EQ(answers[29], "3");
  ASSERT_EQ(answers[37], "13");
  ASSERT_EQ(answers[40], "1440");
  const std::string full = fixture("full_run.mta.expected");
  for (const Place& place : places) {
    for (const char* token : bad_tokens) {
      // 2147483648 is too large for a 32-bit integer but is 2 to the power 31, which a float
      // holds, so at the two real questions it would be accepted. Thirteen tokens at five places
      // less these two leave 63 runs.
      if (place.real && std::string(token) == "2147483648") continue;
      SCOPED_TRACE(std::string(place.what) + ": " + token);
      TempDir dir;
      std::vector<std::string> lines = answers;
      lines[place.line] = token;
      auto result = run_in(dir.path(), joined(lines));
      EXPECT_EQ(result.status, kExitBadAnswer);
      EXPECT_TRUE(result.err.starts_with("mkmta: standard input: ")) << result.err;
      // Numbers that are well formed but too large are reported as conversion errors, and the
      // other tokens as syntax errors. 1e39 belongs to the first group at integer questions too.
      bool range = std::string(token) == "2147483648" || std::string(token) == "1e39";
      EXPECT_NE(result.err.find(range ? "conversion error" : "syntax error"), std::string::npos)
          << result.err;
      std::string meta = read_file(dir.file("site.mta"));
      EXPECT_EQ(test::meta_lines(meta).size(), place.records);
      EXPECT_TRUE(full.starts_with(meta));
    }
  }
}

}  // namespace
}  // namespace mkmta
