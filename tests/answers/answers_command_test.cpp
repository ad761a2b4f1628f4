// mkmta-answers in process: the script it writes for a known meta file,
// every refusal with its status and message, and the changes --set and
// --name make, checked by running mkmta on the script.

#include "answers/answers_command.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "answers/file_reader.h"
#include "common/version_number.h"
#include "metafile/files/meta_file_bytes.h"
#include "support/file_readers.h"
#include "support/memory_files.h"
#include "support/harness.h"
#include "support/temp_dir.h"
#include "support/text.h"

namespace mkmta::answers {
namespace {

using test::fixture;
using test::MemoryFileSystem;

// The meta file of the full-run fixture: 40 data columns; its minimum
// period (line 24) was lost, written as *****.
const std::string kSite = fixture("full_run.mta.expected");

// A meta record laid out by hand: keyword from column 1, the field ending in
// column `end`, the units keyword from column 61, CR LF.
std::string record(const std::string& keyword, const std::string& field, std::size_t end,
                   const std::string& units) {
  // `keyword`, `field` and `units` come out at fixed columns, which is what makes a hand-made line
  // equal one mkmta writes. The callers end whole numbers at column 55, values with one decimal at
  // 57 and values with two at 58, so that the last digit before the point stands in column 55 each
  // time.
  std::string line = keyword;
  // The blanks fill the gap between the keyword and the right-aligned field. For
  // "EDCS_AC_AIR_TEMPERATURE" (23 characters) and "5" ending at 55 that is 55 - 1 - 23 = 31. The
  // subtraction is unsigned: keyword and field together must not be longer than `end`, or the
  // count wraps to a huge number and append throws.
  line.append(end - field.size() - keyword.size(), ' ');
  line += field;
  // `end` may be at most 60 for the same unsigned reason. A field ending at 57 gets three blanks,
  // which puts the first letter of the units in column 61.
  line.append(60 - end, ' ');
  return line + units + "\r\n";
}

// `bytes` with line `number` (from 1) replaced by `line` (CR LF included).
std::string with_line(const std::string& bytes, int number, const std::string& line) {
  // The pieces keep their line ends, because they are joined again below with nothing between
  // them.
  std::vector<std::string> lines = test::meta_lines(bytes);
  // at() throws for a number outside the file, so a wrong line number in a case fails loudly
  // instead of writing past the vector. The new line may have any length; `record` supplies the CR
  // LF that it needs.
  lines.at(static_cast<std::size_t>(number - 1)) = line;
  std::string text;
  for (const std::string& l : lines) text += l;
  return text;
}

// The beginning of `bytes` up to and including line `count`, cut exactly at a line end. It stands
// for a meta file whose writing stopped between two lines. A count beyond the lines there are
// throws in at().
std::string first_lines(const std::string& bytes, int count) {
  std::vector<std::string> lines = test::meta_lines(bytes);
  std::string text;
  for (int i = 0; i < count; ++i) text += lines.at(static_cast<std::size_t>(i));
  return text;
}

// What one call of run_answers leaves behind. Script and diagnostics are held apart, so that a
// test can require one of them to be empty while it examines the other.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// Runs the command in process against `files`, a map from name to bytes, without touching the
// disk. Passing a map replaces the default one completely, so a test that names site.mta in
// `arguments` has to put it into its own map again.
Result run(const std::vector<std::string>& arguments,
           const std::map<std::string, std::string>& files = {{"site.mta", kSite}}) {
  std::ostringstream out;
  std::ostringstream err;
  FileReader reader = test::reader_of(files);
  // The status is taken in a statement of its own before the streams are read; both texts are
  // complete only once run_answers has returned.
  int status = run_answers(arguments, out, err, reader);
  return {status, out.str(), err.str()};
}

// The files mkmta writes, in an empty file system, from `script`.
MemoryFileSystem mkmta_on(const std::string& script) {
  // Starts empty for each call, so whatever names() lists afterwards was created by this script
  // and nothing is left over from another one.
  MemoryFileSystem files;
  test::RunResult result = test::run_with(files, script);
  // EXPECT and not ASSERT, since gtest's fatal assertions can be used only in functions returning
  // void. After a failure the caller still gets the file system and goes on comparing, and the
  // message here carries mkmta's own diagnostic.
  EXPECT_EQ(result.status, 0) << result.err;
  return files;
}

// Written by hand from the fixture: the opening yes, the name, every answer
// in question order with its follow-ups, the final no. The lost minimum
// period takes 1000, the first power of ten too wide for its field of 5.
const char* const kSiteScript =
    "y            describe a met file\n"
    "site.mta     meta file name\n"
    "5            number of header lines\n"
    "0            number of sub-header lines\n"
    "38.50        site latitude\n"
    "-104.12      site longitude\n"
    "1234.5       site elevation\n"
    "f            units: EDCS_UNITS_FOOT\n"
    "-5.0         time offset between local time and Greenwich Mean Time\n"
    "60.0         data time step\n"
    "m            units: EDCS_UNITS_MINUTE\n"
    "-999.0       missing data flag value\n"
    "8760         number of observations\n"
    "40           number of data columns\n"
    "1            number of meteorological data collection positions\n"
    "10.0         average instrument height\n"
    "m            units: EDCS_UNITS_METER\n"
    "2001         year when the data set begins\n"
    "1            YEAR data column\n"
    "2            DAY OF THE YEAR data column\n"
    "3            HOUR OF THE DAY data column\n"
    "-901         MINUTE OF THE HOUR data column, no data\n"
    "4            ATMOSPHERIC PRESSURE data column\n"
    "6            AIR TEMPERATURE data column\n"
    "c            units: EDCS_UNITS_DEGREE_CELSIUS\n"
    "7            MEAN AIR TEMPERATURE data column\n"
    "k            units: EDCS_UNITS_KELVIN\n"
    "13           Mean Air Temperature AVERAGING PERIOD CODE\n"
    "8            MINIMUM AIR TEMPERATURE data column\n"
    "f            units: EDCS_UNITS_DEGREE_FAHRENHEIT\n"
    "1000         TIME PERIOD for the Minimum Air Temperature -- LOST: the file holds *****; "
    "this answer is written the same way, put the true value in its place\n"
    "m            units: EDCS_UNITS_MINUTE\n"
    "9            MAXIMUM AIR TEMPERATURE data column\n"
    "f            units: EDCS_UNITS_DEGREE_FAHRENHEIT\n"
    "1.0          TIME PERIOD for the Maximum Air Temperature\n"
    "d            units: EDCS_UNITS_DAY\n"
    "10           RELATIVE HUMIDITY data column\n"
    "2            scale: EDCS_UNITS_PERCENT\n"
    "11           DEWPOINT TEMPERATURE data column\n"
    "k            units: EDCS_UNITS_KELVIN\n"
    "-901         DEWPOINT DEPRESSION data column, no data\n"
    "c            units: EDCS_UNITS_DEGREE_CELSIUS\n"
    "-901         WIND SPEED data column, no data\n"
    "m            units: EDCS_UNITS_METERS_PER_SECOND\n"
    "12           WIND DIRECTION data column\n"
    "13           PRECIPITATION RATE data column\n"
    "i            units: EDCS_UNITS_INCHES_PER_HOUR\n"
    "14           PRECIPITATION TYPE data column\n"
    "15           PRECIPITATION ACCUMULATION data column\n"
    "m            units: EDCS_UNITS_MILLIMETER\n"
    "-901         SNOW PRECIPITATION RATE data column, no data\n"
    "t            units: EDCS_UNITS_METERS_PER_HOUR\n"
    "-901         SNOW PRECIPITATION TYPE data column, no data\n"
    "-901         SNOW PRECIPITATION ACCUMULATION data column, no data\n"
    "c            units: EDCS_UNITS_CENTIMETER\n"
    "16           LOW CLOUD COVER FRACTION data column\n"
    "17           LOW CLOUD COVER TYPE data column\n"
    "18           LOW CLOUD COVER HEIGHT data column\n"
    "k            units: EDCS_UNITS_KILOMETER\n"
    "19           MIDDLE CLOUD COVER FRACTION data column\n"
    "38           MIDDLE CLOUD COVER TYPE data column\n"
    "21           MIDDLE CLOUD COVER HEIGHT data column\n"
    "m            units: EDCS_UNITS_MILE\n"
    "-901         HIGH CLOUD COVER FRACTION data column, no data\n"
    "-901         HIGH CLOUD COVER TYPE data column, no data\n"
    "-901         HIGH CLOUD COVER HEIGHT data column, no data\n"
    "k            units: EDCS_UNITS_KILOMETER\n"
    "22           INCOMING GLOBAL SOLAR RADIATION data column\n"
    "23           INCOMING DIRECT SOLAR RADIATION data column\n"
    "24           INCOMING DIFFUSE SOLAR RADIATION data column\n"
    "25           REFLECTED SOLAR RADIATION data column\n"
    "-901         DOWNWELLING INFRARED RADIATION data column, no data\n"
    "-901         EMITTED INFRARED RADIATION data column, no data\n"
    "26           SOLAR ELEVATION (ZENITH) ANGLE data column\n"
    "27           SOLAR ASPECT (AZIMUTH) ANGLE data column\n"
    "28           SOIL SURFACE TEMPERATURE data column\n"
    "k            units: EDCS_UNITS_KELVIN\n"
    "29           SNOW DEPTH data column\n"
    "i            units: EDCS_UNITS_INCH\n"
    "30           SNOW WATER EQUIVALENT DEPTH data column\n"
    "t            units: EDCS_UNITS_METER\n"
    "31           SNOW DENSITY data column\n"
    "g            units: EDCS_UNITS_GRAMS_PER_CUBIC_CENTIMETER\n"
    "-901         PRECIPITATION DIAMETER data column, no data\n"
    "f            units: EDCS_UNITS_FOOT\n"
    "32           VISIBILITY DISTANCE data column\n"
    "k            units: EDCS_UNITS_KILOMETER\n"
    "33           VISIBILITY TYPE data column\n"
    "n            no more met files\n";

// Pins the script character by character, including the padding that puts the descriptions in one
// column and the text after each answer. A change in wording or layout therefore has to be made in
// kSiteScript too.
TEST(AnswersScript, IsWrittenAsByHandForAKnownMetaFile) {
  Result result = run({"site.mta"});
  EXPECT_EQ(result.status, kAnswersOk);
  EXPECT_EQ(result.out, kSiteScript);
  // The lost period is the only warning.
  EXPECT_EQ(test::count_of(result.err, "\n"), 1u) << result.err;
  EXPECT_NE(result.err.find("mkmta-answers: warning: 'site.mta': line 24 (TIME PERIOD for the "
                            "Minimum Air Temperature): the value was lost (*****)"),
            std::string::npos)
      << result.err;
}

// The round trip: meta file to script, script to mkmta, and back to the same bytes. The lost
// period survives it because the script answers 1000, which as 1000.0 needs six characters in a
// field of five, so mkmta writes ***** again. 100.0 would have fitted and changed the file.
TEST(AnswersScript, MakesMkmtaWriteTheSameFile) {
  MemoryFileSystem files = mkmta_on(run({"site.mta"}).out);
  // Also checks that the script's final no ends the dialogue without a further file being started.
  EXPECT_EQ(files.names(), std::vector<std::string>{"site.mta"});
  EXPECT_EQ(files.bytes("site.mta"), kSite);
}

// The order of the META arguments is the order of the files in the script, joined by one "another
// met file" answer in place of the no. The second name contains a blank, at which an unquoted
// answer would be cut, so it has to appear in quotes.
TEST(AnswersScript, DescribesSeveralFilesInOneRun) {
  std::string other = fixture("two_files_a.mta.expected");
  Result result = run({"site.mta", "data/a b.mta"}, {{"site.mta", kSite}, {"data/a b.mta", other}});
  ASSERT_EQ(result.status, kAnswersOk) << result.err;
  // The newline in front ties the match to the start of a line. The quoted name is wider than the
  // answer column, so the description follows after two blanks instead of at the usual column.
  EXPECT_NE(result.out.find("\ny            describe another met file\n"
                            "'data/a b.mta'  meta file name\n"),
            std::string::npos);
  // The lines "meta file name" do not match, because "met" is followed there by an "a" and not by
  // a blank.
  EXPECT_EQ(test::count_of(result.out, "met file"), 3u);  // two yes, one no
  MemoryFileSystem files = mkmta_on(result.out);
  EXPECT_EQ(files.bytes("site.mta"), kSite);
  EXPECT_EQ(files.bytes("data/a b.mta"), other);
}

// The file with the given lines changed, run with `arguments`, gives a
// script that makes mkmta write `expected`.
struct ChangeCase {
  // Names the case in gtest's output through PrintTo; no check depends on it.
  const char* what;
  // The whole command line, options and META alike. The file read is the fixture under the name
  // site.mta in each case, since the test passes no other map.
  std::vector<std::string> arguments;
  // Differs from site.mta only where --name is given: the script then types the new name, and
  // mkmta creates that file.
  std::string expected_name;
  std::string expected;           // the file mkmta writes from the script
  // May be several lines joined by newlines; they must then follow one another in the script. The
  // test puts a newline before and after, so whole lines are matched, and the very first line of
  // the script can't be used here.
  std::string script_line;        // a line the script holds
  std::string warning;            // part of standard error; empty: none at all
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// ChangeCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.what; }

class AnswersChange : public ::testing::TestWithParam<ChangeCase> {};

// Checks a change at both ends: the line the script holds, and the file mkmta makes of that
// script. The second check covers the whole file, so a --set that disturbed another line would
// fail as well.
TEST_P(AnswersChange, GivesTheChangedFile) {
  const ChangeCase& c = GetParam();
  Result result = run(c.arguments);
  // Stops here on a refusal, because the script would be empty and the later checks would only
  // bury the real message.
  ASSERT_EQ(result.status, kAnswersOk) << result.err;
  EXPECT_NE(result.out.find("\n" + c.script_line + "\n"), std::string::npos) << result.out;
  if (c.warning.empty()) {
    EXPECT_EQ(result.err, "");
  } else {
    // Only a part of standard error is compared, so further warnings beside the expected one do
    // not fail a case; an empty `warning` is the strict form.
    EXPECT_NE(result.err.find(c.warning), std::string::npos) << result.err;
  }
  MemoryFileSystem files = mkmta_on(result.out);
  // Fatal, so that bytes() is not asked for a file that mkmta did not create.
  ASSERT_EQ(files.names(), std::vector<std::string>{c.expected_name});
  EXPECT_EQ(files.bytes(c.expected_name), c.expected);
}

const std::string kLostPeriodWarning = "line 24 (TIME PERIOD for the Minimum Air Temperature)";
const std::string kPeriodIn12Hours = record("EDCS_AC_AIR_TEMPERATURE_MINIMUM_PERIOD", "12.0", 57,
                                            "EDCS_UNITS_HOUR");
// The fixture with its one lost value supplied, the base for cases that pass 24=12,h and so expect
// no lost-value warning. Constants of one source file are initialized in the order they are
// defined, so this must stay below kSite and kPeriodIn12Hours.
const std::string kSiteWithPeriod = with_line(kSite, 24, kPeriodIn12Hours);

// The cases vary how a change is spelled: the option with its value joined by '=' or as the next
// argument, the key as a line number or keyword, the units as a letter, a word or a keyword, and
// the value left out, as in 20=,K. 20.9 for a whole-number line becomes 20. The apostrophe in the
// new name is doubled inside the quotes. 123456789 has nine digits for a field of seven, so the
// change is accepted, with a warning, and asterisks are written.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswersChange,
    ::testing::Values(
        ChangeCase{"a column by keyword",
                   {"--set", "EDCS_AC_AIR_TEMPERATURE=5", "site.mta"},
                   "site.mta",
                   with_line(kSite, 20, record("EDCS_AC_AIR_TEMPERATURE", "5", 55,
                                               "EDCS_UNITS_DEGREE_CELSIUS")),
                   "5            AIR TEMPERATURE data column (set by --set)",
                   kLostPeriodWarning},
        ChangeCase{"only the units, by line number",
                   {"--set=20=,K", "site.mta"},
                   "site.mta",
                   with_line(kSite, 20, record("EDCS_AC_AIR_TEMPERATURE", "6", 55,
                                               "EDCS_UNITS_KELVIN")),
                   // The note goes on the units line it changed, not on the column's.
                   "6            AIR TEMPERATURE data column\n"
                   "k            units: EDCS_UNITS_KELVIN (set by --set)",
                   kLostPeriodWarning},
        ChangeCase{"value and units; the elevation field narrows in meters",
                   {"--set", "5=250,meters", "site.mta"},
                   "site.mta",
                   with_line(kSite, 5, record("EDCS_CC_TERRAIN_ELEVATION", "250.0", 57,
                                              "EDCS_UNITS_METER")),
                   "250          site elevation (set by --set)\n"
                   "m            units: EDCS_UNITS_METER (set by --set)",
                   kLostPeriodWarning},
        ChangeCase{"the humidity scale",
                   {"--set", "27=,1", "site.mta"},
                   "site.mta",
                   with_line(kSite, 27, record("EDCS_AC_RELATIVE_HUMIDITY", "10", 55,
                                               "EDCS_UNITS_UNITLESS")),
                   "10           RELATIVE HUMIDITY data column\n"
                   "1            scale: EDCS_UNITS_UNITLESS (set by --set)",
                   kLostPeriodWarning},
        ChangeCase{"the lost value given, with a units keyword",
                   {"--set", "24=12,EDCS_UNITS_HOUR", "site.mta"},
                   "site.mta",
                   kSiteWithPeriod,
                   "12           TIME PERIOD for the Minimum Air Temperature (set by --set)\n"
                   "h            units: EDCS_UNITS_HOUR (set by --set)",
                   ""},
        ChangeCase{"a whole number typed as mkmta takes it",
                   {"--set", "24=12,h", "--set", "EDCS_AC_AVERAGING_PERIOD=20.9", "site.mta"},
                   "site.mta",
                   with_line(kSiteWithPeriod, 22,
                             record("EDCS_AC_AVERAGING_PERIOD", "20", 55,
                                    "EDCS_UNITS_ENUMERATION")),
                   "20           Mean Air Temperature AVERAGING PERIOD CODE (set by --set)",
                   ""},
        ChangeCase{"a later change of the same line wins",
                   {"--set", "24=12,h", "--set", "1=3", "--set", "1=4", "site.mta"},
                   "site.mta",
                   with_line(kSiteWithPeriod, 1,
                             record("NHRD_LINES", "4", 55, "EDCS_UNITS_UNITLESS")),
                   "4            number of header lines (set by --set)",
                   ""},
        ChangeCase{"a new name, quoted",
                   {"--name", "new site's.mta", "--set", "24=12,h", "site.mta"},
                   "new site's.mta",
                   kSiteWithPeriod,
                   "'new site''s.mta'  meta file name",
                   ""},
        ChangeCase{"a value too wide for its field",
                   {"--set", "9=123456789", "--set", "24=12,h", "site.mta"},
                   "site.mta",
                   with_line(kSiteWithPeriod, 9,
                             record("NO_OBSERVATIONS", "*******", 55, "EDCS_UNITS_UNITLESS")),
                   "123456789    number of observations (set by --set)",
                   "--set 9=123456789: 123456789 does not fit the value field of line 9 "
                   "(number of observations): mkmta will write asterisks"}));

// A real field leaves room for this detour: the elevation is written with one decimal, so an
// answer with two can differ from the help code and still round to the same text. Whole-number
// fields have no such room, which is why 8888 in one of them is refused in the Files cases below.
TEST(AnswersScript, TypesTheHelpCodeAsWrittenWithOneMoreDecimal) {
  // 8888.0 in the file: typed as it is it would ask for help; 8888.01 is
  // not the help code and is written 8888.0.
  std::string file = with_line(kSite, 5, record("EDCS_CC_TERRAIN_ELEVATION", "8888.0", 57,
                                                "EDCS_UNITS_FOOT"));
  Result result = run({"site.mta"}, {{"site.mta", file}});
  ASSERT_EQ(result.status, kAnswersOk) << result.err;
  EXPECT_NE(result.out.find("\n8888.01      site elevation (8888.0 in the file; 8888.0 itself "
                            "would ask for help)\n"),
            std::string::npos)
      << result.out;
  // Comparing with the changed file, not with kSite, shows that 8888.01 really comes back as
  // 8888.0.
  EXPECT_EQ(mkmta_on(result.out).bytes("site.mta"), file);
}

// Several lost values depend on one another here: the columns must fit the count, and they must
// differ from each other.
TEST(AnswersScript, FillsLostValuesSoThatTheColumnChecksPass) {
  // Data column count and two columns lost: the count becomes at least the
  // largest column left, the columns unused negative numbers.
  std::string file = with_line(kSite, 10, record("NO_DATA_COLUMNS", "***", 55,
                                                 "EDCS_UNITS_UNITLESS"));
  // Each with_line works on the result of the one before, so the three losses add up in one file.
  file = with_line(file, 20, record("EDCS_AC_AIR_TEMPERATURE", "****", 55,
                                    "EDCS_UNITS_DEGREE_CELSIUS"));
  file = with_line(file, 21, record("EDCS_AC_AIR_TEMPERATURE_MEAN", "****", 55,
                                    "EDCS_UNITS_KELVIN"));
  Result result = run({"site.mta"}, {{"site.mta", file}});
  ASSERT_EQ(result.status, kAnswersOk) << result.err;
  // The field is three wide, so 1000 is the first power of ten that turns into asterisks again. It
  // is also above 38, the largest column the file still holds, so the columns pass the check
  // against the count.
  EXPECT_NE(result.out.find("\n1000         number of data columns -- LOST"), std::string::npos);
  // A column field is four wide and -1000 needs five characters. A negative number is not bounded
  // by the data column count and does not take a number that a real column might use.
  EXPECT_NE(result.out.find("\n-1000        AIR TEMPERATURE data column -- LOST"),
            std::string::npos);
  EXPECT_NE(result.out.find("\n-1001        MEAN AIR TEMPERATURE data column -- LOST"),
            std::string::npos);
  EXPECT_EQ(test::count_of(result.err, "warning"), 4u) << result.err;
  // All four chosen answers overflow their fields, so the asterisks return in the same places and
  // the bytes match.
  EXPECT_EQ(mkmta_on(result.out).bytes("site.mta"), file);
}

// A time step in hours has no larger unit: over 99.9 hours no meta file can
// hold it, and giving the true value would not help.
TEST(AnswersScript, SaysThatAStepOverNinetyNineHoursHasNoRecord) {
  // The time step field takes four characters with one decimal, so 99.9 is the largest value in
  // hours it can hold.
  std::string file = with_line(kSite, 7, record("TIME_STEP", "****", 57, "EDCS_UNITS_HOUR"));
  Result lost = run({"site.mta"}, {{"site.mta", file}});
  ASSERT_EQ(lost.status, kAnswersOk) << lost.err;
  // The usual advice to give the true value stays in the message; the part in parentheses warns
  // that a value over 99.9 hours would be lost again.
  EXPECT_NE(lost.err.find("give the true value with --set 7=VALUE (a time step over 99.9 hours "
                          "cannot be described by a meta file)\n"),
            std::string::npos)
      << lost.err;
  Result monthly = run({"--set", "7=730,h", "--set", "24=12,h", "site.mta"});
  ASSERT_EQ(monthly.status, kAnswersOk) << monthly.err;
  EXPECT_EQ(monthly.err,
            "mkmta-answers: warning: --set 7=730,h: 730 does not fit the value field of line 7 "
            "(data time step): mkmta will write asterisks (a time step over 99.9 hours cannot "
            "be described by a meta file)\n");
  // In minutes it would fit as hours: no such note.
  Result minutes = run({"--set", "7=1440,m", "--set", "24=12,h", "site.mta"});
  // 1440 minutes is also too wide as 1440.0, but the same step is 24.0 in hours, which fits. Only
  // the absence of the note is checked here, not the wording of the warning that remains.
  EXPECT_EQ(minutes.err.find("cannot be described"), std::string::npos) << minutes.err;
}

TEST(AnswersHelp, PrintsTheUsageOnStandardOutput) {
  Result result = run({"--help"});
  EXPECT_EQ(result.status, kAnswersOk);
  // rfind with position 0 can match only at the very beginning, so this is a test for a prefix;
  // the rest of the help text may change freely.
  EXPECT_EQ(result.out.rfind("usage: mkmta-answers [--name NEWNAME] [--set KEY=VALUE[,UNITS]]... "
                             "META...\n", 0),
            0u);
  EXPECT_EQ(result.err, "");
}

// No META is given: --version, like --help above, is answered before a file is required and counts
// as success.
TEST(AnswersHelp, VersionNamesTheProgramTheSuiteAndTheLicence) {
  Result result = run({"--version"});
  EXPECT_EQ(result.status, kAnswersOk);
  // MKMTA_VERSION has to be a string literal, because it is joined to its neighbours at compile
  // time. The test follows a new version number without being edited.
  EXPECT_EQ(result.out.rfind("mkmta-answers (mkmta) " MKMTA_VERSION "\n", 0), 0u) << result.out;
  EXPECT_NE(result.out.find("License: MIT"), std::string::npos) << result.out;
  EXPECT_EQ(result.err, "");
}

// Every refusal: its status, a part of its message, and nothing at all on
// standard output.
struct RefusalCase {
  const char* what;
  std::vector<std::string> arguments;
  // Offered in every case, also where the command line is refused for a reason that has nothing to
  // do with the file.
  std::string file;  // the bytes of site.mta
  // kAnswersUsage for a command line, name or change that can't be used and for a file that can't
  // be read; kAnswersRefused for a file that was read but whose contents can't be turned into
  // answers.
  int status;
  // Compared as a part of standard error, so a case can quote just the words that tell its refusal
  // from the others.
  std::string message;
};

// Must stay beside RefusalCase for the same lookup reason as the one for ChangeCase; it also keeps
// `file`, which can be very large, out of the failure output.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class AnswersRefusal : public ::testing::TestWithParam<RefusalCase> {};

// An empty standard output matters because the script is meant to be fed to mkmta: half a script
// would make it start a meta file and leave it incomplete. A refusal therefore has to be decided
// before the first answer is written.
TEST_P(AnswersRefusal, SaysWhyAndWritesNoScript) {
  const RefusalCase& c = GetParam();
  // other.mta and " site.mta" exist on purpose. The cases with two META and with a blank in the
  // name are then refused for that reason and not because the file can't be read. missing.mta is
  // left out for the opposite purpose.
  Result result =
      run(c.arguments, {{"site.mta", c.file}, {"other.mta", kSite}, {" site.mta", kSite}});
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  // The diagnostic must come first, with the program's name in front, which shows that no other
  // text precedes it.
  EXPECT_EQ(result.err.rfind("mkmta-answers: ", 0), 0u) << result.err;
}

const std::vector<std::string> kSiteOnly = {"site.mta"};

// The command line for a single change in its two-argument form. Cases that need the option twice,
// another option or another META spell out their arguments.
std::vector<std::string> set(const std::string& setting) { return {"--set", setting, "site.mta"}; }

// Ends in a blank so that a case can append the count directly, as in "column 41 " + kAboveCount +
// "40".
const std::string kAboveCount = "is above the number of data columns, ";

INSTANTIATE_TEST_SUITE_P(
    CommandLine, AnswersRefusal,
    ::testing::Values(
        RefusalCase{"no META", {}, kSite, kAnswersUsage, "no META file given"},
        RefusalCase{"unknown option", {"--sets", "1=2", "site.mta"}, kSite, kAnswersUsage,
                    "unknown option '--sets'"},
        RefusalCase{"option without its value", {"site.mta", "--set"}, kSite, kAnswersUsage,
                    "--set needs a value"},
        RefusalCase{"--name twice", {"--name", "a", "--name", "b", "site.mta"}, kSite,
                    kAnswersUsage, "--name is given twice"},
        RefusalCase{"no '='", set("20"), kSite, kAnswersUsage,
                    "--set 20: no '=': write KEY=VALUE, KEY=VALUE,UNITS or KEY=,UNITS"},
        RefusalCase{"nothing after '='", set("20="), kSite, kAnswersUsage, "nothing after '='"},
        RefusalCase{"no KEY", set("=5"), kSite, kAnswersUsage, "no KEY before '='"},
        RefusalCase{"line 0", set("0=5"), kSite, kAnswersUsage,
                    "no line 0: the lines of a meta file are 1 to 61"},
        RefusalCase{"line 62", set("62=5"), kSite, kAnswersUsage, "no line 62"},
        RefusalCase{"the separator", set("14=5"), kSite, kAnswersUsage,
                    "line 14 is the separator line; it holds no answer"},
        RefusalCase{"unknown keyword", set("EDCS_AC_AIR_TEMP=5"), kSite, kAnswersUsage,
                    "\"EDCS_AC_AIR_TEMP\" is neither a line number (1 to 61) nor a keyword"},
        RefusalCase{"keyword of two lines", set("EDCS_AC_YEAR_COMMON_ERA=3"), kSite,
                    kAnswersUsage,
                    "EDCS_AC_YEAR_COMMON_ERA names line 13 (year when the data set begins) and "
                    "line 15 (YEAR data column): give the line number instead"},
        RefusalCase{"not a whole number", set("20=abc"), kSite, kAnswersUsage,
                    "\"abc\" is not a whole number; line 20 (AIR TEMPERATURE data column) takes "
                    "a whole number"},
        RefusalCase{"a control character, shown escaped", set("20=\x1b[2J"), kSite,
                    kAnswersUsage, "--set 20=\\x1B[2J: \"\\x1B[2J\" is not a whole number"},
        RefusalCase{"not a number", set("3=north"), kSite, kAnswersUsage,
                    "\"north\" is not a number"},
        RefusalCase{"a truth value", set("3=.true."), kSite, kAnswersUsage, "is not a number"},
        RefusalCase{"beyond 32 bits", set("9=2147483648"), kSite, kAnswersUsage,
                    "\"2147483648\" is beyond the numbers mkmta reads"},
        RefusalCase{"a wrong units letter", set("20=7,x"), kSite, kAnswersUsage,
                    "\"x\" is not a units answer of line 20 (AIR TEMPERATURE data column): k "
                    "(EDCS_UNITS_KELVIN), c (EDCS_UNITS_DEGREE_CELSIUS), f "
                    "(EDCS_UNITS_DEGREE_FAHRENHEIT)"},
        RefusalCase{"a units keyword of another question", set("20=7,EDCS_UNITS_METER"), kSite,
                    kAnswersUsage, "\"EDCS_UNITS_METER\" is not a units answer"},
        RefusalCase{"units for a line without a units question", set("19=4,m"), kSite,
                    kAnswersUsage,
                    "line 19 (ATMOSPHERIC PRESSURE data column) has no units question: it always "
                    "carries EDCS_UNITS_MILLIBAR"},
        RefusalCase{"no UNITS after the comma", set("20=7,"), kSite, kAnswersUsage,
                    "no UNITS after ','"},
        RefusalCase{"a humidity scale other than 1 or 2", set("27=10,3"), kSite, kAnswersUsage,
                    "\"3\" is not a scale answer of line 27 (RELATIVE HUMIDITY data column): 1 "
                    "(EDCS_UNITS_UNITLESS) or 2 (EDCS_UNITS_PERCENT)"},
        RefusalCase{"an empty name", {"--name", "", "site.mta"}, kSite, kAnswersUsage,
                    "the name is empty or blank"},
        RefusalCase{"a name with blanks around it", {"--name", " a.mta", "site.mta"}, kSite,
                    kAnswersUsage, "begins or ends with a blank"},
        RefusalCase{"a name mkmta would cut", {"--name", std::string(161, 'n'), "site.mta"}, kSite,
                    kAnswersUsage, "the name is 161 characters long; mkmta keeps only 160"},
        RefusalCase{"a name with a line end", {"--name", "a\nb.mta", "site.mta"}, kSite,
                    kAnswersUsage, "holds a line end"},
        RefusalCase{"--set with several META", {"--set", "1=2", "site.mta", "other.mta"}, kSite,
                    kAnswersUsage,
                    "--name and --set change a single meta file, and 2 META files are given"},
        RefusalCase{"--name with several META", {"--name", "x.mta", "site.mta", "other.mta"},
                    kSite, kAnswersUsage, "run mkmta-answers once for each file to change"},
        RefusalCase{"the same META twice", {"site.mta", "site.mta"}, kSite, kAnswersUsage,
                    "'site.mta' is given twice"},
        RefusalCase{"a file that cannot be read", {"missing.mta"}, kSite, kAnswersUsage,
                    "cannot read 'missing.mta'"}));

INSTANTIATE_TEST_SUITE_P(
    ChangedAnswers, AnswersRefusal,
    ::testing::Values(
        RefusalCase{"header lines above 99", set("1=100"), kSite, kAnswersUsage,
                    "--set 1=100: line 1 (number of header lines): 100 is above 99: mkmta would "
                    "show the help text instead of taking it"},
        RefusalCase{"the help code", set("9=8888"), kSite, kAnswersUsage,
                    "8888 is the help code: mkmta would show the help text"},
        RefusalCase{"the help code as a real", set("8=8.888E3"), kSite, kAnswersUsage,
                    "8888 is the help code"},
        RefusalCase{"the help code as the averaging code", set("22=8888.5"), kSite,
                    kAnswersUsage, "8888 is the help code"},
        RefusalCase{"latitude out of range", set("3=90.5"), kSite, kAnswersUsage,
                    "90.5 is out of range: mkmta takes -90 to 90 here (\"latitude out of range, "
                    "try again.\")"},
        RefusalCase{"longitude out of range", set("4=-180.01"), kSite, kAnswersUsage,
                    "mkmta takes -180 to 180 here"},
        RefusalCase{"a column above the count", set("20=41"), kSite, kAnswersUsage,
                    "column 41 " + kAboveCount + "40 (line 10)"},
        RefusalCase{"a column already used", set("21=6"), kSite, kAnswersUsage,
                    "--set 21=6: line 21 (MEAN AIR TEMPERATURE data column): column 6 is already "
                    "used by line 20 (AIR TEMPERATURE data column)"},
        RefusalCase{"column 0 after the first", set("21=0"), kSite, kAnswersUsage,
                    "column 0 is taken at the first column question only"},
        RefusalCase{"a negative column used twice",
                    {"--set", "20=-5", "--set", "21=-5", "site.mta"}, kSite, kAnswersUsage,
                    "column -5 is already used by line 20"},
        RefusalCase{"a count that the columns no longer fit", set("10=5"), kSite, kAnswersUsage,
                    "'site.mta': after the changes, line 20 (AIR TEMPERATURE data column): "
                    "column 6 " + kAboveCount + "5"}));

// Faults in the file's contents, with the status kAnswersRefused; only the last case, a matter of
// the name, is a usage error. A lost latitude gets no substitute, since even -90.00 fits its six
// characters. The values 05, -0.00 and -.5 are readable numbers, but mkmta would write them
// differently, so no script could reproduce the file. The position given is that of the character:
// 05 ending at column 55 begins at 54. kMetaFileLimit + 1 is the smallest size above the limit.
INSTANTIATE_TEST_SUITE_P(
    Files, AnswersRefusal,
    ::testing::Values(
        RefusalCase{"a line the reader rejects", kSiteOnly,
                    with_line(kSite, 20, record("EDCS_AC_AIR_TEMPERATUR", "6", 55,
                                                "EDCS_UNITS_DEGREE_CELSIUS")),
                    kAnswersRefused, "'site.mta': line 20, character 1: error: keyword"},
        RefusalCase{"LF line ends", kSiteOnly, "NHRD_LINES" + std::string(44, ' ') + "5\n",
                    kAnswersRefused, "line 1, character "},
        RefusalCase{"a file that ends early", kSiteOnly, first_lines(kSite, 30), kAnswersRefused,
                    "'site.mta': refused: the file ends after line 30, as only a run of mkmta "
                    "that ended early leaves it"},
        RefusalCase{"an empty file", kSiteOnly, "", kAnswersRefused,
                    "refused: the file is empty"},
        RefusalCase{"a file far too large", kSiteOnly, std::string(kMetaFileLimit + 1, 'x'),
                    kAnswersRefused, "bytes: not a meta file"},
        RefusalCase{"the help code in an integer field", kSiteOnly,
                    with_line(kSite, 9, record("NO_OBSERVATIONS", "8888", 55,
                                               "EDCS_UNITS_UNITLESS")),
                    kAnswersRefused,
                    "'site.mta': line 9: 8888 is the help code: mkmta would show the help text"},
        RefusalCase{"the help code as a column", kSiteOnly,
                    with_line(kSite, 20, record("EDCS_AC_AIR_TEMPERATURE", "8888", 55,
                                                "EDCS_UNITS_DEGREE_CELSIUS")),
                    kAnswersRefused, "line 20: 8888 is the help code"},
        RefusalCase{"a latitude lost", kSiteOnly,
                    with_line(kSite, 3, record("EDCS_AC_SPATIAL_GEODETIC_LATITUDE", "******", 58,
                                               "EDCS_UNITS_DEGREE_ARC")),
                    kAnswersRefused,
                    "line 3: the value was lost (******), yet every site latitude mkmta accepts "
                    "fits this field"},
        RefusalCase{"a latitude out of range", kSiteOnly,
                    with_line(kSite, 3, record("EDCS_AC_SPATIAL_GEODETIC_LATITUDE", "95.00", 58,
                                               "EDCS_UNITS_DEGREE_ARC")),
                    kAnswersRefused, "line 3: 95 is out of range"},
        RefusalCase{"a column used twice", kSiteOnly,
                    with_line(kSite, 21, record("EDCS_AC_AIR_TEMPERATURE_MEAN", "6", 55,
                                                "EDCS_UNITS_KELVIN")),
                    kAnswersRefused, "line 21: column 6 is already used by line 20"},
        RefusalCase{"a column above the count", kSiteOnly,
                    with_line(kSite, 20, record("EDCS_AC_AIR_TEMPERATURE", "41", 55,
                                                "EDCS_UNITS_DEGREE_CELSIUS")),
                    kAnswersRefused, "line 20: column 41 " + kAboveCount + "40"},
        RefusalCase{"a leading zero", kSiteOnly,
                    with_line(kSite, 1, record("NHRD_LINES", "05", 55, "EDCS_UNITS_UNITLESS")),
                    kAnswersRefused,
                    "line 1, character 54: the value field holds \"05\", but mkmta writes the "
                    "answer 05 as \" 5\""},
        RefusalCase{"a negative zero", kSiteOnly,
                    with_line(kSite, 3, record("EDCS_AC_SPATIAL_GEODETIC_LATITUDE", "-0.00", 58,
                                               "EDCS_UNITS_DEGREE_ARC")),
                    kAnswersRefused, "line 3, character 54: the value field holds \" -0.00\""},
        RefusalCase{"no 0 before the point", kSiteOnly,
                    with_line(kSite, 6, record("GMT-LOCAL_TIME", "-.5", 57, "EDCS_UNITS_HOUR")),
                    kAnswersRefused, "mkmta writes the answer -.5 as \"-0.5\""},
        RefusalCase{"a name mkmta cannot be given", {" site.mta"}, kSite, kAnswersUsage,
                    "' site.mta': cannot be given to mkmta as the meta file name: the name begins "
                    "or ends with a blank"}));

// A META that is a folder, or missing, through the real file reader.
TEST(AnswersFiles, AFolderOrAMissingFileIsAUsageError) {
  // Its files live on the real disk, because here read_meta_bytes takes the place of the in-memory
  // reader used by `run`.
  test::TempDir dir;
  // The folder exists but can't be read as a file, and the second path was never created; both
  // must end in the same kind of message.
  for (const std::string& path : {dir.path(), dir.file("missing.mta")}) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run_answers({path}, out, err, read_meta_bytes), kAnswersUsage);
    EXPECT_EQ(out.str(), "");
    // The text stops after the colon, so the reason that follows it is not compared; only its
    // place in the message is fixed.
    EXPECT_NE(err.str().find("cannot read '" + path + "': "), std::string::npos) << err.str();
  }
}

// A script that was lost on its way out must not end with a success status, or a caller would go
// on to use an empty or cut file.
TEST(AnswersFiles, AScriptThatCannotBeWrittenIsReported) {
  std::ostringstream out;
  // Set before the call, so each insertion into the stream fails from the start, as on an output
  // that can't be written.
  out.setstate(std::ios::badbit);
  std::ostringstream err;
  // Returns the fixture for whatever name is asked, so reading succeeds and the only thing left to
  // fail is the writing.
  FileReader reader = [](const std::string&) { return kSite; };
  EXPECT_EQ(run_answers({"site.mta"}, out, err, reader), kAnswersUsage);
  EXPECT_NE(err.str().find("cannot write the answers to standard output"), std::string::npos);
}

}  // namespace
}  // namespace mkmta::answers
