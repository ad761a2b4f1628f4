// mkmta-answers --from-met in process: the files it refuses, and a drafted
// script that mkmta turns into the meta file the met file needs once the
// site is given with --set, and stops at the first answer left for the user
// otherwise.

#include "answers/draft/draft_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "answers/answers_command.h"
#include "support/file_readers.h"
#include "support/harness.h"
#include "answers/draft/met_layout.h"
#include "support/memory_files.h"
#include "support/temp_dir.h"
#include "support/text.h"

namespace mkmta::answers {
namespace {

// Drives run_answers over met files held in a map and looks at its status, standard output and
// standard error. The refusal tests expect a failing status and a message; the drafting tests pass
// the captured output on to mkmta as its standard input, over a memory file system, and read back
// lines of the site.mta it writes there. Each call of run() has its own streams and reader, so the
// tests share only the constants kMet and kSite. One test goes to the disk, to exercise
// read_met_bytes.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// The same map-backed reader fills both reader parameters of run_answers, so whichever one the
// command uses for a path, the lookup goes to `files`. The streams are turned into strings only
// after the command has returned.
Result run(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& files) {
  std::ostringstream out;
  std::ostringstream err;
  FileReader reader = test::reader_of(files);
  int status = run_answers(arguments, out, err, reader, reader);
  return {status, out.str(), err.str()};
}

// Six columns and a names line under a title.
const char* const kMet =
    "Test site, hourly\n"
    "year,day,hour,\"Temp (C)\",\"Pressure (mb)\",\"Wind Speed (m/s)\"\n"
    "2012,1,1,-3.5,1012.0,2.1\n"
    "2012,1,2,-3.9,1012.4,-999\n"
    "2012,1,3,-4.2,1012.9,1.5\n";

struct RefusalCase {
  // Label for SCOPED_TRACE, so that a failure inside the loop names its case.
  std::string what;
  std::string met;
  // Part of the error line, looked for as a substring. That is why the same dates file appears
  // twice in the table: one row checks how the message begins, the other how it ends.
  std::string message;
};

TEST(DraftCommand, RefusesOnOneLineWithNothingOnStandardOutput) {
  const RefusalCase cases[] = {
      {"empty", "", "the file is empty"},
      {"binary", std::string("\x7f" "ELF\0\0\1", 7), "line 1 holds a NUL byte"},
      {"no data row", "Site\nyear day hour\n", "no data row"},
      // Rows that would be data but for their dates: the columns named.
      {"dates as text", "date,t\n2012-01-01,5\n2012-01-02,6\n",
       "no data row: line 2 has dates or times as text, in column 1 'date', and a meta file's time "
       "columns are numbers"},
      {"dates as text, and the copy that can be described", "date,t\n2012-01-01,5\n2012-01-02,6\n",
       "(the README's recipe \"Met files whose time is a date\"); --write-met MET writes a copy of the file "
       "that a meta file can describe"},
      {"a date and a time in two fields", "Date (MM/DD/YYYY),Time (HH:MM),GHI\n01/01/1988,24:00,0\n",
       "line 2 has dates or times as text, in column 1 'Date (MM/DD/YYYY)', column 2 'Time (HH:MM)'"},
      // Rows with text besides their dates, as a TMY3 file's flags: the
      // first four columns of text named, the rest counted, and the dates.
      {"text and dates in the rows", "Date,Time,GHI,flag,b,c,d,e\n01/01/1988,01:00,0,A,B,C,D,E\n",
       "no data row: line 2 has fields that are not numbers, in column 4 'flag', column 5 'b', column 6 'c', "
       "column 7 'd' and 1 more; dates or times as text in column 1 'Date', column 2 'Time': a meta file "
       "describes columns of numbers; keep those only, and write year, day of the year, hour and minute in "
       "place of the dates"},
      // A logger's quoted time stamp is one field, blank and all, and a date.
      {"a quoted time stamp", "\"TIMESTAMP\",\"RECORD\",\"AirT\"\n\"2014-04-11 00:00:00\",1,13.27\n"
       "\"2014-04-11 01:00:00\",2,13.5\n",
       "no data row: line 2 has dates or times as text, in column 1 'TIMESTAMP', and a meta file's time "
       "columns are numbers"},
      {"text in a data row", "year day\n2001 1\n2001 noon\n2001 3\n",
       "line 3, field 2 'noon' is not a number, and a data row holds numbers only"},
      {"sub-header blocks of different lengths", "year day\n2001 1\nStation B\n2001 1\nStation C\nnorth\n2001 1\n",
       "line 5 begins 2 sub-header lines where line 3 begins 1"},
      {"sub-header lines at the end", "year day\n2001 1\n2001 2\nStation B\n",
       "line 4 begins sub-header lines (its first field is not a number) that no data row follows"},
      {"varying field counts", "year day hour\n2001 1 1\n2001 1 2\n2001 1\n",
       "line 4 has 2 fields where the data rows from line 2 have 3"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    Result result = run({"--from-met", "site.csv"}, {{"site.csv", c.met}});
    EXPECT_EQ(result.status, kAnswersRefused);
    // The draft itself goes to standard output, so anything left there after a refusal could be
    // taken for a script and fed to mkmta.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(test::lines_of(result.err).size(), 1u) << result.err;
    EXPECT_NE(result.err.find("'site.csv'"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
}

TEST(DraftCommand, RefusesAFileAboveTheSizeItReads) {
  // One byte over the limit is the smallest size that must be refused. The message checked below
  // spells the limit out, 64 * 1024 * 1024 = 67108864, so a new kMetFileLimit needs that text
  // changed too.
  Result result = run({"--from-met", "big.csv"}, {{"big.csv", std::string(kMetFileLimit + 1, '1')}});
  EXPECT_EQ(result.status, kAnswersRefused);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("more than 67108864 bytes"), std::string::npos) << result.err;
}

TEST(DraftCommand, ReadsAMetFileFromDisk) {
  test::TempDir dir;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file; a named one would still be open, perhaps with its bytes unwritten, when the next line
  // reads it.
  std::ofstream(dir.file("site.csv")) << kMet;
  EXPECT_EQ(read_met_bytes(dir.file("site.csv")), kMet);
  // On some platforms a directory opens like a file and only the read fails, so this checks that
  // it is reported as unreadable and not taken for an empty file.
  EXPECT_THROW(read_met_bytes(dir.path()), UnreadableFile);
  EXPECT_THROW(read_met_bytes(dir.file("none.csv")), UnreadableFile);
}

TEST(DraftCommand, MoreHeaderLinesThanMkmtaTakesAreRefused) {
  std::string met;
  for (int i = 0; i < 100; ++i) met += "a note\n";
  met += "1 2\n3 4\n";
  Result result = run({"--from-met", "site.csv"}, {{"site.csv", met}});
  EXPECT_EQ(result.status, kAnswersRefused);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("line 1 ("), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("100"), std::string::npos) << result.err;
}

TEST(DraftCommand, CommandLineMistakes) {
  const std::map<std::string, std::string> files = {{"site.csv", "a\n1\n"}};
  // A met file that cannot be read counts as a usage mistake, unlike one that is read and then
  // refused for its contents, which gives kAnswersRefused.
  Result missing = run({"--from-met", "none.csv"}, files);
  EXPECT_EQ(missing.status, kAnswersUsage);
  EXPECT_EQ(missing.out, "");
  // site.csv is present in these three runs, so the status comes from the arguments: a stray
  // second name, the option given twice, the option without its value.
  EXPECT_EQ(run({"--from-met", "site.csv", "site.mta"}, files).status, kAnswersUsage);
  EXPECT_EQ(run({"--from-met", "site.csv", "--from-met", "site.csv"}, files).status, kAnswersUsage);
  EXPECT_EQ(run({"--from-met"}, files).status, kAnswersUsage);
}

const std::vector<std::string> kSite = {
    "--set", "3=35.5", "--set", "4=-97.25", "--set", "5=300,m", "--set", "6=-6",
    "--set", "12=10,m"};

// The keyword, value and units of meta file line `number` (from 1).
std::vector<std::string> words_of_line(const std::string& meta, int number) {
  // at() throws for a line the file lacks, and for number 0 too, which wraps to a huge index, so a
  // short meta file fails the test instead of being read out of bounds.
  std::istringstream line(test::meta_lines(meta).at(static_cast<std::size_t>(number - 1)));
  std::vector<std::string> words;
  // Extraction skips blanks and the CR at the line end, so comparisons see the words but not the
  // columns they stand in.
  for (std::string word; line >> word;) words.push_back(word);
  return words;
}

TEST(DraftCommand, ADraftWithTheSiteGivenMakesTheMetaFile) {
  std::vector<std::string> arguments = {"--from-met", "data/site.csv"};
  arguments.insert(arguments.end(), kSite.begin(), kSite.end());
  Result draft = run(arguments, {{"data/site.csv", kMet}});
  ASSERT_EQ(draft.status, kAnswersOk) << draft.err;
  EXPECT_EQ(draft.err, "");

  test::MemoryFileSystem files;
  test::RunResult mkmta = test::run_with(files, draft.out);
  ASSERT_EQ(mkmta.status, 0) << mkmta.err << "\n" << draft.out;
  // Exactly one file, named after the met file with its directory dropped: data/site.csv gives
  // site.mta.
  ASSERT_EQ(files.names(), std::vector<std::string>{"site.mta"});
  const std::string& meta = files.bytes("site.mta");
  using Words = std::vector<std::string>;
  namespace ml = meta_line;
  // Derived from kMet: title and names make 2 header lines, hours 1, 2, 3 give a step of 1.0, and
  // the -999 in the wind column becomes the missing flag. A quantity without a column gets -901.
  const std::pair<int, Words> expected[] = {
      {ml::kHeaderLines, {"NHRD_LINES", "2", "EDCS_UNITS_UNITLESS"}},
      {ml::kSubHeaderLines, {"NSUBHRD_LINES", "0", "EDCS_UNITS_UNITLESS"}},
      {ml::kLatitude, {"EDCS_AC_SPATIAL_GEODETIC_LATITUDE", "35.50", "EDCS_UNITS_DEGREE_ARC"}},
      {ml::kElevation, {"EDCS_CC_TERRAIN_ELEVATION", "300.0", "EDCS_UNITS_METER"}},
      {ml::kTimeStep, {"TIME_STEP", "1.0", "EDCS_UNITS_HOUR"}},
      {ml::kMissingFlag, {"MISSING_FLAG", "-999.0", "EDCS_UNITS_UNITLESS"}},
      {ml::kObservations, {"NO_OBSERVATIONS", "3", "EDCS_UNITS_UNITLESS"}},
      {ml::kDataColumns, {"NO_DATA_COLUMNS", "6", "EDCS_UNITS_UNITLESS"}},
      {ml::kPositions, {"NO_POSITIONS", "1", "EDCS_UNITS_UNITLESS"}},
      {ml::kFirstYear, {"EDCS_AC_YEAR_COMMON_ERA", "2012", "EDCS_UNITS_YEAR"}},
      {ml::kYearColumn, {"EDCS_AC_YEAR_COMMON_ERA", "1", "EDCS_UNITS_YEAR"}},
      {ml::kDayColumn, {"EDCS_AC_DAY_OF_YEAR", "2", "EDCS_UNITS_DAY"}},
      {ml::kHourColumn, {"EDCS_AC_HOUR_OF_DAY", "3", "EDCS_UNITS_HOUR"}},
      {ml::kMinuteColumn, {"EDCS_AC_MINUTE_OF_HOUR", "-901", "EDCS_UNITS_MINUTE"}},
      {ml::kPressureColumn, {"EDCS_AC_ATMOSPHERIC_PRESSURE", "5", "EDCS_UNITS_MILLIBAR"}},
      {ml::kAirTemperatureColumn, {"EDCS_AC_AIR_TEMPERATURE", "4", "EDCS_UNITS_DEGREE_CELSIUS"}},
      {ml::kDewpointColumn, {"EDCS_AC_DEWPOINT_TEMPERATURE", "-901", "EDCS_UNITS_KELVIN"}},
      {ml::kWindSpeedColumn, {"EDCS_AC_WIND_SPEED", "6", "EDCS_UNITS_METERS_PER_SECOND"}},
      {ml::kWindDirectionColumn, {"EDCS_AC_WIND_DIRECTION", "-901", "EDCS_UNITS_DECREE_ARC"}},
  };
  for (const auto& [line, words] : expected) {
    EXPECT_EQ(words_of_line(meta, line), words) << "line " << line;
  }
}

// Numbers in quotes are text to the model: their column is drafted to
// nothing, with the reason on the data columns line, so that the meta file
// mkmta writes from the draft passes the check of its values.
TEST(DraftCommand, AColumnOfQuotedNumbersIsNotAssigned) {
  const std::string met =
      "year,day,hour,\"Temp (C)\",\"Wind Speed (m/s)\"\n"
      "2012,1,1,\"-3.5\",2.1\n"
      "2012,1,2,\"-3.9\",1.8\n"
      "2012,1,3,\"-4.2\",1.5\n";
  std::vector<std::string> arguments = {"--from-met", "site.csv"};
  arguments.insert(arguments.end(), kSite.begin(), kSite.end());
  Result draft = run(arguments, {{"site.csv", met}});
  ASSERT_EQ(draft.status, kAnswersOk) << draft.err;
  // The reason has to travel in the script itself, because the draft succeeds and its status does
  // not show that a column was passed over.
  EXPECT_NE(draft.out.find("the fields of a data row; column 4 holds numbers in quotes, which the model reads "
                           "as text, not as numbers: it is assigned to nothing; write the file with its numbers "
                           "unquoted to assign it"),
            std::string::npos)
      << draft.out;
  EXPECT_NE(draft.out.find("column 4 'Temp (C)' holds numbers in quotes: not assigned"), std::string::npos)
      << draft.out;

  test::MemoryFileSystem files;
  test::RunResult mkmta = test::run_with(files, draft.out);
  ASSERT_EQ(mkmta.status, 0) << mkmta.err << "\n" << draft.out;
  const std::string& meta = files.bytes("site.mta");
  namespace ml = meta_line;
  EXPECT_EQ(words_of_line(meta, ml::kAirTemperatureColumn),
            (std::vector<std::string>{"EDCS_AC_AIR_TEMPERATURE", "-901", "EDCS_UNITS_KELVIN"}));  // a line unassigned: its first units
  // The quoted column still counts as a column, so wind speed stays at 5 and does not move up to
  // 4.
  EXPECT_EQ(words_of_line(meta, ml::kWindSpeedColumn),
            (std::vector<std::string>{"EDCS_AC_WIND_SPEED", "5", "EDCS_UNITS_METERS_PER_SECOND"}));
}

TEST(DraftCommand, MkmtaStopsAtTheFirstAnswerLeftForTheUser) {
  Result draft = run({"--from-met", "site.csv"}, {{"site.csv", kMet}});
  ASSERT_EQ(draft.status, kAnswersOk) << draft.err;
  // The script: yes, the name, header and sub-header lines, then the
  // latitude on line 5.
  EXPECT_EQ(test::lines_of(draft.out).at(4).substr(0, 9), "LATITUDE?");
  EXPECT_NE(draft.out.find("PUT THE SITE LATITUDE HERE"), std::string::npos);
  test::MemoryFileSystem files;
  test::RunResult mkmta = test::run_with(files, draft.out);
  EXPECT_EQ(mkmta.status, kExitBadAnswer);
  EXPECT_NE(mkmta.err.find("standard input:5:"), std::string::npos) << mkmta.err;
}

TEST(DraftCommand, ASetValueMkmtaRefusesIsReported) {
  // Column 9 of a file of 6 columns.
  Result result = run({"--from-met", "site.csv", "--set", "EDCS_AC_WIND_SPEED=9"}, {{"site.csv", kMet}});
  EXPECT_EQ(result.status, kAnswersUsage);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("line 30"), std::string::npos) << result.err;
}

TEST(DraftCommand, TheNameComesFromTheDataFileOrFromName) {
  Result plain = run({"--from-met", "dir/Greens.boro.csv"}, {{"dir/Greens.boro.csv", kMet}});
  // Only the last extension is replaced, so the inner dot survives. The 16 characters are the 15
  // of the name and the blank after it, which proves that the name ends there.
  EXPECT_EQ(test::lines_of(plain.out).at(1).substr(0, 16), "Greens.boro.mta ");
  Result named = run({"--from-met", "site.csv", "--name", "other.mta"}, {{"site.csv", kMet}});
  EXPECT_EQ(test::lines_of(named.out).at(1).substr(0, 10), "other.mta ");
}

}  // namespace
}  // namespace mkmta::answers
