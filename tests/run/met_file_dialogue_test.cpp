// Whole runs in-process: the hand-written fixtures, the outer flow and every
// way a run can end.

#include "run/mkmta_command.h"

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

// Runs the whole command in-process and compares its exit status, console text, diagnostics and
// meta files with fixtures or with text built here. Most tests take the lines of full_run.answers,
// change some by index, and pass them to run_in with a fresh temporary folder; the others call
// run_mkmta directly to supply their own input, output or Terminal flags. Index 0 answers the
// first yes or no, index 1 is the file name and the last line is the closing "n". Since many tests
// address answers by index, adding or removing a fixture line shifts the numbers they rely on.
const std::string kFirstPrompt = "\n Do you want to enter a new met file, yes or no?...";
const std::string kNameNotice =
    "\n\n Enter the name of the meta file, up to 160 characters long.\n"
    "   NOTE: It must have a .mta extension.\n\n";
const std::string kIntroduction =
    "\n\n To get help for any entry enter 8888. You will be asked about general data\n"
    " and site information first.\n\n\n";
// Stops before the unit number, which the tests append as "90?" or "91?" because it rises with
// each met file.
const std::string kBlankNameRequest =
    "File name missing or blank - please enter file name\nUNIT ";

// The answers of the one-met-file fixture, with the name line replaced.
std::string full_run_named(const std::string& name_line) {
  std::vector<std::string> lines = lines_of(fixture("full_run.answers"));
  // The line goes in exactly as typed, quotes included, so the caller decides whether blanks,
  // slashes and commas belong to the name.
  lines[1] = name_line;
  return joined(lines);
}

// The answers of the fixture between the name and the last question.
std::vector<std::string> met_file_answers() {
  std::vector<std::string> lines = lines_of(fixture("full_run.answers"));
  // Drops the opening "y" and the name in front and the closing "n" behind, so the block can be
  // repeated under different names in one run.
  return {lines.begin() + 2, lines.end() - 1};
}

TEST(MetFileDialogue, OneMetFileMatchesTheHandWrittenFixtures) {
  TempDir dir;
  auto result = run_in(dir.path(), fixture("full_run.answers"));
  EXPECT_EQ(result.status, kExitOk);
  EXPECT_EQ(result.err, fixture("full_run.stderr.expected"));
  EXPECT_EQ(result.out, fixture("full_run.stdout.expected"));
  std::string meta = read_file(dir.file("site.mta"));
  EXPECT_EQ(meta, fixture("full_run.mta.expected"));
  auto lines = test::meta_lines(meta);
  // One line for each of the 61 catalogue entries, separator included. The ASSERT guards the index
  // below, where the separator is the 14th line.
  ASSERT_EQ(lines.size(), 61u);
  EXPECT_EQ(lines[13], std::string(kSeparatorText) + "\r\n");
}

TEST(MetFileDialogue, TwoMetFilesMatchTheHandWrittenFixtures) {
  TempDir dir;
  auto result = run_in(dir.path(), fixture("two_files.answers"));
  EXPECT_EQ(result.status, kExitOk);
  EXPECT_EQ(result.out, fixture("two_files.stdout.expected"));
  EXPECT_EQ(read_file(dir.file("a.mta")), fixture("two_files_a.mta.expected"));
  EXPECT_EQ(read_file(dir.file("b.mta")), fixture("two_files_b.mta.expected"));
  // The verification listing is shown once for each met file, not once at the end of the run.
  EXPECT_EQ(test::count_of(result.out, " For verification purposes:\n"), 2u);
}

TEST(MetFileDialogue, OnlyYMeansYes) {
  // The quoted ' y' is a no because the quotes keep its leading blank, which makes the first
  // character a blank. A bare slash or comma gives no answer, and that counts as no too.
  for (const char* no : {"n", "no", "x", "1", "''", "/", ",", "' y'", "N"}) {
    TempDir dir;
    auto result = run_in(dir.path(), std::string(no) + "\n");
    EXPECT_EQ(result.status, kExitOk) << no;
    EXPECT_EQ(result.out, kFirstPrompt) << no;
    EXPECT_EQ(result.err, "");
    // Nothing may be created before a name has been given.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << no;
  }
  for (const char* yes : {"y", "Y", "yes", "Yes", "yellow", "'y'"}) {
    TempDir dir;
    auto result = run_in(dir.path(), std::string(yes) + "\n");
    // Only the first letter counts, so "yellow" goes on to the name question. The input ends
    // there, which gives the end-of-input status with the name notice as the last output.
    EXPECT_EQ(result.status, kExitEndOfInput) << yes;
    EXPECT_EQ(result.out, kFirstPrompt + kNameNotice) << yes;
  }
}

TEST(MetFileDialogue, AnExistingFileHoldsOnlyThisRunsRecords) {
  TempDir dir;
  // Far longer than the 61 lines of a full meta file, so any old tail that was not cut off would
  // show in the comparison.
  write_file(dir.file("site.mta"), std::string(20000, 'x'));
  auto result = run_in(dir.path(), fixture("full_run.answers"));
  EXPECT_EQ(result.status, kExitOk);
  EXPECT_EQ(read_file(dir.file("site.mta")), fixture("full_run.mta.expected"));
}

TEST(MetFileDialogue, AnExistingFileIsKeptUntilTheFirstRecord) {
  TempDir dir;
  write_file(dir.file("site.mta"), "precious\n");
  // The name is accepted, but the input ends at the first question after it, before there is a
  // record to write.
  auto result = run_in(dir.path(), "y\nsite.mta\n");
  EXPECT_EQ(result.status, kExitEndOfInput);
  EXPECT_EQ(read_file(dir.file("site.mta")), "precious\n");
  EXPECT_EQ(result.err,
            "mkmta: standard input:3: end of file while reading an answer "
            "(number of header lines)\n");
  // A new file is created at the name question all the same.
  auto fresh = run_in(dir.path(), "y\nnew.mta\n");
  EXPECT_TRUE(std::filesystem::exists(dir.file("new.mta")));
  EXPECT_EQ(read_file(dir.file("new.mta")), "");
}

TEST(MetFileDialogue, NamesAreUsedAsTyped) {
  struct {
    const char* typed;
    // Without quotes a blank ends the name, so "site 1.mta" opens "site"; with quotes the inner
    // blank stays and the outer ones are trimmed. Double quotes can hold an apostrophe. "site1"
    // shows that the .mta extension asked for in the notice is not enforced.
    const char* file;
  } cases[] = {{"site1", "site1"},
               {"'site 1.mta'", "site 1.mta"},
               {"site 1.mta", "site"},
               {"'  padded.mta  '", "padded.mta"},
               {"\"it's.mta\"", "it's.mta"},
               {"'sub/inner.mta'", "sub/inner.mta"}};
  for (const auto& c : cases) {
    TempDir dir;
    // Needed by the 'sub/inner.mta' row: a missing folder is an error at the name question and is
    // not created.
    std::filesystem::create_directory(dir.file("sub"));
    auto result = run_in(dir.path(), full_run_named(c.typed));
    EXPECT_EQ(result.status, kExitOk) << c.typed << result.err;
    EXPECT_EQ(read_file(dir.file(c.file)), fixture("full_run.mta.expected")) << c.typed;
  }
}

TEST(MetFileDialogue, ABlankNameTakesTheNextArgument) {
  TempDir dir;
  // The blank argument is skipped, the next is used with its blanks trimmed, and the third is left
  // alone because one name is enough.
  auto result = run_in(dir.path(), full_run_named("''"), {"  ", " site2.mta ", "unused.mta"});
  EXPECT_EQ(result.status, kExitOk) << result.err;
  EXPECT_EQ(read_file(dir.file("site2.mta")), fixture("full_run.mta.expected"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("unused.mta")));
  EXPECT_EQ(result.out, fixture("full_run.stdout.expected")) << "arguments show nothing";
}

TEST(MetFileDialogue, ASlashAtTheFirstNameQuestionIsBlank) {
  TempDir dir;
  // No name has been typed yet, so the slash has only a blank to keep, and the argument is used as
  // after ''.
  auto result = run_in(dir.path(), full_run_named("/"), {"arg.mta"});
  EXPECT_EQ(result.status, kExitOk);
  EXPECT_EQ(read_file(dir.file("arg.mta")), fixture("full_run.mta.expected"));
}

TEST(MetFileDialogue, ABlankNameWithNoArgumentLeftIsAskedFor) {
  TempDir dir;
  std::vector<std::string> lines = lines_of(fixture("full_run.answers"));
  lines[1] = "'   '";
  // The blank first name causes the first request, and the '' and the slash each cause one more,
  // so "asked.mta" answers the third. All three carry unit 90, because the number does not rise
  // when the same name is asked for again.
  lines.insert(lines.begin() + 2, {"''", "/", "asked.mta"});
  auto result = run_in(dir.path(), joined(lines));
  EXPECT_EQ(result.status, kExitOk) << result.err;
  EXPECT_EQ(read_file(dir.file("asked.mta")), fixture("full_run.mta.expected"));
  std::string expected_start = kFirstPrompt + kNameNotice + kBlankNameRequest + "90?" +
                               kBlankNameRequest + "90?" + kBlankNameRequest + "90?" +
                               kIntroduction;
  // Only the start is compared, up to the introduction, since the requests make this output differ
  // from the fixture there.
  EXPECT_EQ(result.out.substr(0, expected_start.size()), expected_start);
}

TEST(MetFileDialogue, EndOfInputAtTheBlankNameRequestEndsTheRun) {
  TempDir dir;
  auto result = run_in(dir.path(), "y\n''\n");
  EXPECT_EQ(result.status, kExitEndOfInput);
  EXPECT_EQ(result.out, kFirstPrompt + kNameNotice + kBlankNameRequest + "90?");
  // A blank name opens nothing, so ending at the request leaves no file.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(MetFileDialogue, ArgumentNamesServeOneMetFileAndTheUnitCountsUp) {
  // First met file: blank, so the argument; second: a slash keeps the blank
  // typed answer, and with no argument left the name is asked for as unit 91.
  TempDir dir;
  std::vector<std::string> block = met_file_answers();
  std::vector<std::string> lines = {"y", "''"};
  lines.insert(lines.end(), block.begin(), block.end());
  // The slash repeats what was typed at the first name question, which was blank. If the name
  // taken from the argument were kept instead, this would write first.mta again and never ask.
  lines.insert(lines.end(), {"y", "/", "second.mta"});
  lines.insert(lines.end(), block.begin(), block.end());
  lines.push_back("n");
  auto result = run_in(dir.path(), joined(lines), {"first.mta"});
  EXPECT_EQ(result.status, kExitOk) << result.err;
  EXPECT_EQ(read_file(dir.file("first.mta")), fixture("full_run.mta.expected"));
  EXPECT_EQ(read_file(dir.file("second.mta")), fixture("full_run.mta.expected"));
  // One request in all: the first blank name was filled from the argument without a word on the
  // console.
  EXPECT_EQ(test::count_of(result.out, kBlankNameRequest), 1u);
  EXPECT_NE(result.out.find(kBlankNameRequest + "91?" + kIntroduction), std::string::npos);
}

TEST(MetFileDialogue, TheSameNameTwiceKeepsTheLaterMetFile) {
  TempDir dir;
  std::vector<std::string> block = met_file_answers();
  std::vector<std::string> lines = {"y", "same.mta"};
  lines.insert(lines.end(), block.begin(), block.end());
  lines.insert(lines.end(), {"y", "/"});  // the typed name is kept
  std::vector<std::string> second = block;
  // Index 1 of the block is index 3 of the whole run, as the block leaves out the opening "y" and
  // the name.
  second[1] = "7";  // header lines differ (the first answer, 100, asks for help)
  lines.insert(lines.end(), second.begin(), second.end());
  lines.push_back("n");
  auto result = run_in(dir.path(), joined(lines));
  EXPECT_EQ(result.status, kExitOk) << result.err;
  std::string expected = fixture("full_run.mta.expected");
  // Replaces the two characters " 5" with " 7" and leaves the blanks and units in place, so the
  // record keeps its width.
  expected.replace(expected.find(" 5     EDCS_UNITS_UNITLESS"), 2, " 7");
  EXPECT_EQ(read_file(dir.file("same.mta")), expected);
}

TEST(MetFileDialogue, EndOfInputAtTheLastQuestionKeepsEverything) {
  TempDir dir;
  std::vector<std::string> lines = lines_of(fixture("full_run.answers"));
  // Takes off the closing "n", so the run reaches the last question with its first met file
  // complete.
  lines.pop_back();
  auto result = run_in(dir.path(), joined(lines));
  EXPECT_EQ(result.status, kExitEndOfInput);
  EXPECT_EQ(result.out, fixture("full_run.stdout.expected")) << "the listing and last prompt";
  // 105 answer lines: input ends where the 106th would stand.
  EXPECT_EQ(result.err, fixture("full_run.stderr.expected") +
                            "mkmta: standard input:106: end of file while reading an answer "
                            "(another met file, yes or no)\n");
  EXPECT_EQ(read_file(dir.file("site.mta")), fixture("full_run.mta.expected"));
}

TEST(MetFileDialogue, AnUnreadableAnswerEndsTheRunAndKeepsTheRecords) {
  TempDir dir;
  // Header lines 5 and sub-header lines 0 are recorded, then the latitude
  // question gets a word.
  auto result = run_in(dir.path(), "y\nx.mta\n5\n0\nabc\n38.5\n");
  EXPECT_EQ(result.status, kExitBadAnswer);
  EXPECT_EQ(result.err,
            "mkmta: standard input:5: cannot read 'abc' as a real answer (site latitude)\n");
  std::string meta = read_file(dir.file("x.mta"));
  EXPECT_EQ(test::meta_lines(meta).size(), 2u);
  EXPECT_TRUE(meta.starts_with("NHRD_LINES"));
  // The output stops at the latitude prompt, with no retry message after it.
  EXPECT_TRUE(result.out.ends_with(" South...."));
}

TEST(MetFileDialogue, AMetaFileThatCannotBeOpenedEndsTheRunAtTheNameQuestion) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("folder"));
  struct {
    const char* name;
    // The system's own error text. In the last row the quotes keep the trailing slash in the name,
    // and Linux refuses to create a name ending in a slash as a directory, although no folder
    // x.mta exists.
    const char* reason;
  } cases[] = {{"folder", "Is a directory"},
               {"'missing/x.mta'", "No such file or directory"},
               {"'x.mta/'", "Is a directory"}};
  for (const auto& c : cases) {
    // The 5 stands ready for the header lines question, so a run that went on after the failed
    // open would show the introduction and fail the check on the output.
    auto result = run_in(dir.path(), std::string("y\n") + c.name + "\n5\n");
    EXPECT_EQ(result.status, kExitMetaFile) << c.name;
    EXPECT_EQ(result.out, kFirstPrompt + kNameNotice) << "no introduction after a failure";
    EXPECT_TRUE(result.err.starts_with("mkmta: cannot open meta file '")) << result.err;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
  }
}

TEST(MetFileDialogue, EarlierMetaFilesAreWholeWhenALaterOneCannotBeOpened) {
  TempDir dir;
  std::vector<std::string> lines = lines_of(fixture("full_run.answers"));
  // Turns the closing "n" into a "y", so a second met file is begun and its name, in a folder that
  // does not exist, cannot be opened.
  lines.back() = "y";
  lines.push_back("'no/such/folder.mta'");
  auto result = run_in(dir.path(), joined(lines));
  EXPECT_EQ(result.status, kExitMetaFile);
  EXPECT_NE(result.err.find("'no/such/folder.mta'"), std::string::npos);
  EXPECT_EQ(read_file(dir.file("site.mta")), fixture("full_run.mta.expected"));
}

TEST(MetFileDialogue, WindowsLineEndsReadTheSame) {
  TempDir dir;
  std::string answers = fixture("full_run.answers");
  std::string crlf;
  // Every line feed becomes a carriage return and line feed. A carriage return taken as part of an
  // answer would show up at once, for instance in the file name, which has to stay "site.mta".
  for (char c : answers) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  auto result = run_in(dir.path(), crlf);
  EXPECT_EQ(result.status, kExitOk);
  EXPECT_EQ(result.out, fixture("full_run.stdout.expected"));
  EXPECT_EQ(read_file(dir.file("site.mta")), fixture("full_run.mta.expected"));
}

TEST(MetFileDialogue, AReadErrorIsNotTheEndOfInput) {
  TempDir dir;
  // A folder can be opened for reading, but read() on it fails with EISDIR. That gives a true read
  // error without a special device.
  int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  FdSource in(folder);
  test::StringSink out;
  std::ostringstream err;
  PosixFileSystem files(dir.path());
  int status = run_mkmta(in, out, err, {}, files);
  ::close(folder);
  // The failure must not pass for the end of input, which has a status of its own, so a script can
  // tell a short answer file from a broken one.
  EXPECT_EQ(status, kExitConsole);
  EXPECT_EQ(err.str(), "mkmta: standard input: read error: Is a directory\n");
  // The first prompt was already written when the read failed.
  EXPECT_EQ(out.text(), kFirstPrompt);
}

TEST(MetFileDialogue, AConsoleThatCannotBeWrittenEndsTheRun) {
  class BrokenSink final : public OutputSink {
   public:
    void write(std::string_view) override {}
    // Writing succeeds and only the flush fails, as with a pipe whose reader has gone: the loss is
    // noticed when the buffer is sent, not when text is put into it.
    void flush() override { throw RunError(kExitConsole, "standard output: write error: Broken pipe"); }
  };
  TempDir dir;
  std::stringbuf in(fixture("full_run.answers"));
  BrokenSink out;
  std::ostringstream err;
  PosixFileSystem files(dir.path());
  int status = run_mkmta(in, out, err, {}, files);
  EXPECT_EQ(status, kExitConsole);
  // The warnings of the run come first and the write error last, because the error is raised only
  // at the final flush.
  EXPECT_EQ(err.str(), fixture("full_run.stderr.expected") +
                          "mkmta: standard output: write error: Broken pipe\n");
  EXPECT_EQ(read_file(dir.file("site.mta")), fixture("full_run.mta.expected"))
      << "all answers were buffered, so the file is complete before the final flush";
}


// Feeding only the first k answer lines of a two-met-file run, for every k:
// the run ends with the end-of-input status (0 once the final "n" is read),
// the console shows what the full run shows up to that point, each meta
// file holds a whole-line prefix of its full contents, and a file that got
// no record yet keeps its old contents.
TEST(MetFileDialogue, EndOfInputAfterEveryAnswerLosesNothing) {
  std::vector<std::string> answers = lines_of(fixture("two_files.answers"));
  const std::string full_out = fixture("two_files.stdout.expected");
  const std::string full_a = fixture("two_files_a.mta.expected");
  const std::string full_b = fixture("two_files_b.mta.expected");
  const std::string old = "old contents\n";
  // Runs one past the last index on purpose: the round with k equal to the number of answers is
  // the complete run, checked apart from the shortened ones.
  for (std::size_t k = 0; k <= answers.size(); ++k) {
    SCOPED_TRACE("first " + std::to_string(k) + " answers");
    TempDir dir;
    // Both files exist beforehand, so each round can tell a file that was never written to from
    // one that was cut off or finished.
    write_file(dir.file("a.mta"), old);
    write_file(dir.file("b.mta"), old);
    std::vector<std::string> prefix(answers.begin(), answers.begin() + k);
    auto result = run_in(dir.path(), joined(prefix));
    // A file cut off and not yet complete has its old contents in a copy,
    // and the diagnostic says so.
    std::string notes;
    // Goes through the names in the order the run writes them, so that notes has its lines in the
    // order of the diagnostics.
    for (const std::string name : {"a.mta", "b.mta"}) {
      const std::string& full = name == "a.mta" ? full_a : full_b;
      std::string meta = read_file(dir.file(name));
      // Neither the old text nor the full result, so the run ended partway through this file. Only
      // then must the copy with the "~" exist; an untouched or finished file must have none.
      if (meta != old && meta != full) {
        EXPECT_EQ(read_file(dir.file(name + "~")), old) << name;
        notes += "mkmta: the previous contents of '" + name + "' are kept in '" + name + "~'\n";
      } else {
        EXPECT_FALSE(std::filesystem::exists(dir.file(name + "~"))) << name;
      }
      // An untouched file has nothing more to check, and its old text is no prefix of the full
      // records.
      if (meta == old) continue;
      EXPECT_TRUE(full.starts_with(meta)) << name;
      // A cut must fall between records, never inside a line.
      EXPECT_TRUE(meta.empty() || meta.ends_with("\r\n")) << name;
    }
    if (k == answers.size()) {
      EXPECT_EQ(result.status, kExitOk);
      EXPECT_EQ(result.out, full_out);
      EXPECT_EQ(result.err, "");
    } else {
      EXPECT_EQ(result.status, kExitEndOfInput);
      const std::string diagnostic =
          "mkmta: standard input:" + std::to_string(k + 1) + ": end of file while reading an answer (";
      EXPECT_TRUE(result.err.starts_with(diagnostic)) << result.err;
      // The notes about kept copies follow the diagnostic, which itself ends with the question in
      // parentheses.
      EXPECT_TRUE(result.err.ends_with(")\n" + notes)) << result.err;
      // One line for the diagnostic and one for each note, so any extra warning would fail here.
      EXPECT_EQ(test::count_of(result.err, "\n"), 1 + test::count_of(notes, "\n"));
      // A shortened run may show less than the full run but nothing different: the end of input
      // adds nothing to standard output.
      EXPECT_TRUE(full_out.starts_with(result.out));
    }
    if (k == answers.size()) {
      EXPECT_EQ(read_file(dir.file("a.mta")), full_a);
      EXPECT_EQ(read_file(dir.file("b.mta")), full_b);
    }
  }
}

// The records accepted before an unreadable answer stay; the run ends at
// that question with the bad-answer status.
TEST(MetFileDialogue, UnreadableAnswersAtEveryKindOfQuestion) {
  // Malformed numbers come along with numbers that are well formed but too large. 2147483648 is
  // one more than a 32-bit signed integer holds, and 1e39 is beyond the largest float, about
  // 3.4e38.
  const char* bad_tokens[] = {"abc", "5abc", "1-2", "-",   "1e",   "1e+", "2147483648",
                              "1e39", "inf", "nan", "true", ".f.", "2*5"};
  struct Place {
    const char* what;     // as the diagnostic names the question
    std::size_t line;     // the answer replaced, counted from 0
    // Also the number of lines the meta file must hold afterwards, since every accepted record
    // stays.
    std::size_t records;  // records written before it
    bool real;            // a real question reads 2147483648 well
  } places[] = {
      {"number of header lines", 2, 0, false},
      {"site latitude", 6, 2, true},
      {"HOUR OF THE DAY data column", 29, 16, false},
      {"Mean Air Temperature AVERAGING PERIOD CODE", 37, 21, false},
      {"TIME PERIOD for the Minimum Air Temperature", 40, 23, true},
  };
  std::vector<std::string> answers = lines_of(fixture("full_run.answers"));
  // Checks that the indices in places still point at the intended answers. If the fixture gains or
  // loses a line, the test stops here instead of spoiling some other question.
  ASSERT_EQ(answers[6], "38.5");
  ASSERT_EQ(answers[29], "3");
  ASSERT_EQ(answers[37], "13");
  ASSERT_EQ(answers[40], "1440");
  const std::string full = fixture("full_run.mta.expected");
  for (const Place& place : places) {
    for (const char* token : bad_tokens) {
      // As a real number this token is valid, so the question would accept it and the run would
      // not end there.
      if (place.real && std::string(token) == "2147483648") continue;
      SCOPED_TRACE(std::string(place.what) + ": " + token);
      TempDir dir;
      std::vector<std::string> lines = answers;
      lines[place.line] = token;
      auto result = run_in(dir.path(), joined(lines));
      EXPECT_EQ(result.status, kExitBadAnswer);
      EXPECT_TRUE(result.err.starts_with("mkmta: standard input:" + std::to_string(place.line + 1) +
                                         ": "))
          << result.err;
      // The two tokens that are numbers but too large get the "out of range" wording; the others
      // get "cannot read". 1e39 counts as out of range at the integer questions too.
      bool range = std::string(token) == "2147483648" || std::string(token) == "1e39";
      EXPECT_NE(result.err.find(range ? "' is out of range for " : ": cannot read '"),
                std::string::npos)
          << result.err;
      EXPECT_TRUE(result.err.ends_with(" answer (" + std::string(place.what) + ")\n"))
          << result.err;
      std::string meta = read_file(dir.file("site.mta"));
      EXPECT_EQ(test::meta_lines(meta).size(), place.records);
      // The records kept are the ones the full run would have written, not merely the right number
      // of them.
      EXPECT_TRUE(full.starts_with(meta));
    }
  }
}

// With answers typed at a terminal, an answer that cannot be read asks the
// same question again, prompt included, and the run goes on as if it had
// not been typed; without a terminal the same input ends the run.
TEST(MetFileDialogue, AtATerminalUnreadableAnswersAreAskedAgain) {
  struct Place {
    const char* what;
    // An insert position, not a replacement: the good answer stays and moves one line down, ready
    // for the repeated prompt.
    std::size_t line;    // the answer the bad one is typed before
    // Looked up in the full output to find where the retry text belongs, so it must be long enough
    // that its first occurrence is the right question.
    std::string prompt;  // as written before that answer
  } places[] = {
      {"integer question", 2,
       "\n Number of header lines at the top of the data set? The maximum is 99..."},
      {"real question", 5,
       "\n Enter the site latitude, Positive values North, Negative values\n South...."},
      {"observations", 16, "\n Enter the number of observations..."},
      {"column question", 32, "\n Enter the AIR TEMPERATURE data column..."},
      {"averaging code", 36,
       "\n Enter the Mean Air Temperature AVERAGING PERIOD CODE. See the associated\n help menu..."},
      {"period", 40,
       "\n Enter the TIME PERIOD for the Minimum Air Temperature. NOTE: Enter the\n actual time "
       "value..."},
      {"humidity scale", 48,
       "\n If the Relative Humidity values are between 0 and 1: enter 1.\n If the Relative "
       "Humidity values are between 0 and 100: enter 2..."},
  };
  const std::vector<std::string> answers = lines_of(fixture("full_run.answers"));
  const std::string full_out = fixture("full_run.stdout.expected");
  for (const Place& place : places) {
    // "\x1b[A" is what a terminal sends for the cursor-up key. "5abc 7" checks that the whole line
    // is dropped: if the 7 were left over, it would answer the repeated question.
    for (const char* bad : {"three", "\x1b[A", "1e39", "5abc 7"}) {
      SCOPED_TRACE(std::string(place.what) + ": " + bad);
      std::vector<std::string> lines = answers;
      lines.insert(lines.begin() + static_cast<long>(place.line), bad);
      std::string expected = full_out;
      std::size_t at = expected.find(place.prompt);
      ASSERT_NE(at, std::string::npos);
      // The retry text goes directly behind the first prompt and is followed by the prompt again.
      // Everything after that must match the ordinary run.
      expected.insert(at + place.prompt.size(),
                      " Cannot read that answer, try again.\n" + place.prompt);

      TempDir typed;
      PosixFileSystem typed_files(typed.path());
      std::istringstream in(joined(lines));
      std::ostringstream out, err;
      // Only the input is marked as a terminal. Whether questions are repeated depends on that
      // flag, not on where the output goes.
      int status = run_mkmta(in, out, err, {}, typed_files, Terminal{.input = true});
      EXPECT_EQ(status, kExitOk) << err.str();
      EXPECT_EQ(out.str(), expected);
      // Standard error need not be empty, since the run may still give its warnings. It must only
      // have no diagnostic about the input.
      EXPECT_EQ(err.str().find("standard input"), std::string::npos) << err.str();
      EXPECT_EQ(read_file(typed.file("site.mta")), fixture("full_run.mta.expected"));

      TempDir scripted;
      // The same lines without a terminal. The run stops at the bad answer, and its output ends
      // right after the prompt that was waiting.
      auto result = run_in(scripted.path(), joined(lines));
      EXPECT_EQ(result.status, kExitBadAnswer);
      EXPECT_EQ(result.out, full_out.substr(0, at + place.prompt.size()));
    }
  }
}

TEST(MetFileDialogue, AtATerminalTheEndOfInputStillEndsTheRun) {
  TempDir dir;
  PosixFileSystem files(dir.path());
  std::istringstream in("y\nsite.mta\nthree\n");
  std::ostringstream out, err;
  int status = run_mkmta(in, out, err, {}, files, Terminal{.input = true});
  // "three" is refused and the question asked again, then the input ends. The status is that of
  // the end of input, not that of a bad answer, and the repeating stops instead of going round for
  // ever.
  EXPECT_EQ(status, kExitEndOfInput);
  EXPECT_NE(out.str().find(" Cannot read that answer, try again.\n"), std::string::npos);
}

// A value too wide for its field is still written as asterisks; standard
// error says so at once. Standard output and the exit status do not change.
TEST(MetFileDialogue, ValuesTheFormatCannotHoldAreWarnedAbout) {
  struct {
    std::size_t answer;  // the answer of the full run replaced
    const char* typed;
    // Counted from 1, as in the warning text; the check below takes 1 off to index the lines.
    int line;            // the meta file line it is written to
    const char* field;   // as written
    // The values are written with one decimal, which makes them too wide: -10.0 needs 5 characters
    // where there are 4, and -99999.0 needs 8 where there are 7. For 1440 minutes the advice is to
    // change units, as 1440 / 60 is 24.0 and fits in 4.
    const char* warning;
  } cases[] = {
      {12, "-10", 6, "****",
       "mkmta: warning: site.mta:6: GMT-LOCAL_TIME -10 does not fit its 4-character field; "
       "written as ****; the field holds -9.9 to 99.9\n"},
      {13, "1440", 7, "****",
       "mkmta: warning: site.mta:7: TIME_STEP 1440 does not fit its 4-character field; "
       "written as ****; give it in hours: 24.0\n"},
      {15, "-99999", 8, "*******",
       "mkmta: warning: site.mta:8: MISSING_FLAG -99999 does not fit its 7-character field; "
       "written as *******; the field holds -9999.9 to 99999.9\n"},
  };
  const std::vector<std::string> answers = lines_of(fixture("full_run.answers"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TempDir dir;
    std::vector<std::string> lines = answers;
    lines[c.answer] = c.typed;
    auto result = run_in(dir.path(), joined(lines));
    EXPECT_EQ(result.status, kExitOk);
    // The warning goes to standard error alone, so the console text is the same as with the
    // fixture's own answers.
    EXPECT_EQ(result.out, fixture("full_run.stdout.expected"));
    // Warnings in the order of the lines; the period's comes later.
    EXPECT_EQ(result.err, c.warning + fixture("full_run.stderr.expected"));
    auto meta = test::meta_lines(read_file(dir.file("site.mta")));
    ASSERT_EQ(meta.size(), 61u);
    // The field is followed by three blanks and then the units, so this also shows that the
    // asterisks fill the field without pushing the units out of their column.
    EXPECT_NE(meta[c.line - 1].find(std::string(c.field) + "   EDCS_UNITS_"), std::string::npos)
        << meta[c.line - 1];
  }
}

// The end of input names the line where the next answer would stand and
// the question that waited for it, at every kind of question.
TEST(MetFileDialogue, TheEndOfInputNamesTheLineAndTheQuestion) {
  struct {
    // Also the index of the answer that is missing: with 5 given, the question named is the one
    // that answers[5] would have met, and the line reported is 6.
    std::size_t answers;  // the full run's answers given
    const char* question;
  } cases[] = {
      {0, "new met file, yes or no"},
      {1, "meta file name"},
      {2, "number of header lines"},
      {5, "site latitude"},
      {10, "site elevation units"},
      {13, "data time step"},
      {14, "data time step units"},
      {16, "number of observations"},
      {32, "AIR TEMPERATURE data column"},
      {33, "temperature units"},
      {36, "Mean Air Temperature AVERAGING PERIOD CODE"},
      {40, "TIME PERIOD for the Minimum Air Temperature"},
      {41, "period units"},
      {45, "TIME PERIOD for the Maximum Air Temperature"},
      {48, "Relative Humidity scale"},
      {55, "wind speed units"},
      {58, "precipitation rate units"},
      {61, "precipitation accumulation units"},
      {65, "SNOW PRECIPITATION ACCUMULATION data column"},
      {70, "cloud height units"},
      {92, "length units"},
      {96, "snow density units"},
      {102, "visibility distance units"},
      {105, "another met file, yes or no"},
  };
  const std::vector<std::string> answers = lines_of(fixture("full_run.answers"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    TempDir dir;
    std::vector<std::string> given(answers.begin(), answers.begin() + static_cast<long>(c.answers));
    auto result = run_in(dir.path(), joined(given));
    EXPECT_EQ(result.status, kExitEndOfInput);
    // Compares only the end, because warnings about earlier answers may stand before the
    // diagnostic. The folder is new, so no note about a kept copy can follow it.
    EXPECT_TRUE(result.err.ends_with("mkmta: standard input:" + std::to_string(c.answers + 1) +
                                     ": end of file while reading an answer (" + c.question +
                                     ")\n"))
        << result.err;
  }
  TempDir dir;
  // A blank name leads to the separate request for a name, which is named with its unit number in
  // the diagnostic.
  auto asked = run_in(dir.path(), "y\n''\n");
  EXPECT_EQ(asked.err,
            "mkmta: standard input:3: end of file while reading an answer "
            "(meta file name for UNIT 90)\n");
}

// On a screen, a diagnostic or warning that would follow a prompt on its
// line starts a line of its own. An answer typed at a terminal has ended
// the line already; one read from a file or pipe shows nothing.
TEST(MetFileDialogue, OnAScreenADiagnosticStartsALineOfItsOwn) {
  // Everything the console shows up to the first question after the name. It ends in an open
  // prompt line, the case where an extra line end is needed.
  const std::string header_prompt = kFirstPrompt + kNameNotice + kIntroduction +
      "\n Number of header lines at the top of the data set? The maximum is 99...";
  struct {
    const char* what;
    // Input and output are marked separately, and a flag left out is false. Only the output flag
    // brings the extra line end.
    Terminal terminal;
    const char* input;
    // The added "\n" appears only where the cursor still stands behind a prompt. In the last row
    // the name notice has already ended its line, so nothing is added even on a screen.
    std::string out;
  } cases[] = {
      {"not a screen", {}, "y\nsite.mta\n", header_prompt},
      {"screen, end of input at a prompt", {.output = true}, "y\nsite.mta\n",
       header_prompt + "\n"},
      {"screen and keyboard, end of file key at a prompt", {.input = true, .output = true},
       "y\nsite.mta\n", header_prompt + "\n"},
      {"screen, unreadable answer from a file", {.output = true}, "y\nsite.mta\nabc\n",
       header_prompt + "\n"},
      {"screen, end of input after a notice", {.input = true, .output = true}, "y\n",
       kFirstPrompt + kNameNotice},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    PosixFileSystem files(dir.path());
    std::istringstream in(c.input);
    std::ostringstream out, err;
    int status = run_mkmta(in, out, err, {}, files, c.terminal);
    EXPECT_NE(status, kExitOk);
    EXPECT_EQ(out.str(), c.out);
  }
  // A warning, with answers piped in: the time offset's prompt line ends
  // before it, and the next prompt follows as always.
  TempDir dir;
  PosixFileSystem files(dir.path());
  std::vector<std::string> lines = lines_of(fixture("full_run.answers"));
  // A time offset of -10 does not fit its field, so the warning comes in the middle of the
  // dialogue, right behind a prompt whose answer was not echoed.
  lines[12] = "-10";
  std::istringstream in(joined(lines));
  std::ostringstream out, err;
  EXPECT_EQ(run_mkmta(in, out, err, {}, files, Terminal{.output = true}), kExitOk);
  // Of the two line ends, the first closes the prompt's line before the warning and the second is
  // the one the next prompt begins with.
  EXPECT_NE(out.str().find(" values West from Zulu, Positive values East in hours...\n\n"
                           " Enter the data time step..."),
            std::string::npos);
}

// A name cut at a slash, comma or blank that cannot be opened: the
// diagnostic shows the whole name quoted, as it would have to be typed.
TEST(MetFileDialogue, ACutNameThatCannotBeOpenedIsShownQuoted) {
  struct {
    const char* input;
    // The hint shows the whole typed line quoted, with trailing blanks dropped and an apostrophe
    // doubled, so o'k,x.mta becomes 'o''k,x.mta'. It appears only when the name was cut: the
    // quoted 'missing/x.mta' and the plain sub fail without it. The row that starts with '' shows
    // the same hint at the request for a blank name.
    const char* diagnostic;
  } cases[] = {
      {"y\n../station/kbdu.mta\n",
       "mkmta: cannot open meta file '..': Is a directory; a name ends at a slash, comma or "
       "blank unless it is quoted: '../station/kbdu.mta'\n"},
      {"y\nsub dir/x.mta  \n",
       "mkmta: cannot open meta file 'sub': Is a directory; a name ends at a slash, comma or "
       "blank unless it is quoted: 'sub dir/x.mta'\n"},
      {"y\no'k,x.mta\n",
       "mkmta: cannot open meta file 'o'k': Is a directory; a name ends at a slash, comma or "
       "blank unless it is quoted: 'o''k,x.mta'\n"},
      {"y\n''\nsub/x.mta\n",
       "mkmta: cannot open meta file 'sub': Is a directory; a name ends at a slash, comma or "
       "blank unless it is quoted: 'sub/x.mta'\n"},
      // Not cut: no hint.
      {"y\n'missing/x.mta'\n",
       "mkmta: cannot open meta file 'missing/x.mta': No such file or directory\n"},
      {"y\nsub\n", "mkmta: cannot open meta file 'sub': Is a directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    TempDir dir;
    // The cut names have to meet existing folders to fail. Without them "sub" and "o'k" would
    // simply be created as new files and the run would go on.
    std::filesystem::create_directory(dir.file("sub"));
    std::filesystem::create_directory(dir.file("o'k"));
    auto result = run_in(dir.path(), c.input);
    EXPECT_EQ(result.status, kExitMetaFile);
    EXPECT_EQ(result.err, c.diagnostic);
  }
  // A cut name that opens is used as before.
  TempDir dir;
  // The name is cut to "site" here too, but that can be opened, so the run goes through without
  // the hint.
  auto result = run_in(dir.path(), full_run_named("site 1.mta"));
  EXPECT_EQ(result.status, kExitOk);
  EXPECT_EQ(read_file(dir.file("site")), fixture("full_run.mta.expected"));
}

}  // namespace
}  // namespace mkmta
