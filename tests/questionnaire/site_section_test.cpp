// The site section: its thirteen questions, checks, refusals and records.

#include "questionnaire/site_section.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "support/text.h"

namespace mkmta {
namespace {

using test::Harness;
using test::meta_lines;

// Plain answers for the thirteen questions and three units questions.
const std::vector<std::string> kPlain = {
    "5", "0", "38.5", "-104.25", "1655", "m", "-7", "60", "m", "-999",
    "8760", "12", "1", "10", "m", "2001"};

struct SiteRun {
  std::string out;
  std::vector<std::string> lines;
  AnswerState answers;
};

// Runs the section once on the given answers. The harness is local to this call, so the console
// text, the records and the answer state are copied into the result before it is destroyed.
SiteRun run_site(const std::vector<std::string>& input) {
  Harness h(test::joined(input));
  Session session = h.session();
  site_section(session);
  return {h.out.text(), meta_lines(h.file()), h.answers};
}

// Builds an expected record, with `field` ending just before offset `end_column` and the units
// starting at 60. For " 5" and 55, the keyword is padded to 53 characters and the field fills
// offsets 53 and 54. Integers end at 55, numbers with one decimal at 57 and with two at 58, which
// puts the decimal point at offset 55. Leading blanks in `field` make no difference, because the
// padding supplies the same ones.
std::string record(const std::string& keyword, const std::string& field, int end_column,
                   const std::string& units) {
  std::string line = keyword;
  line.resize(end_column - field.size(), ' ');
  line += field;
  line.resize(60, ' ');
  return line + units + "\r\n";
}

// Sixteen answers give thirteen records, because the units letters at positions 5, 8 and 14 go
// into the record of the question before them. The separator is the fourteenth line.
TEST(SiteSection, PlainAnswersGiveThirteenRecordsAndTheSeparator) {
  SiteRun run = run_site(kPlain);
  ASSERT_EQ(run.lines.size(), 14u);
  const std::string expected[] = {
      record("NHRD_LINES", " 5", 55, "EDCS_UNITS_UNITLESS"),
      record("NSUBHRD_LINES", " 0", 55, "EDCS_UNITS_UNITLESS"),
      record("EDCS_AC_SPATIAL_GEODETIC_LATITUDE", " 38.50", 58, "EDCS_UNITS_DEGREE_ARC"),
      record("EDCS_AC_SPATIAL_GEODETIC_LONGITUDE", "-104.25", 58, "EDCS_UNITS_DEGREE_ARC"),
      record("EDCS_CC_TERRAIN_ELEVATION", "1655.0", 57, "EDCS_UNITS_METER"),
      record("GMT-LOCAL_TIME", "-7.0", 57, "EDCS_UNITS_HOUR"),
      record("TIME_STEP", "60.0", 57, "EDCS_UNITS_MINUTE"),
      record("MISSING_FLAG", " -999.0", 57, "EDCS_UNITS_UNITLESS"),
      record("NO_OBSERVATIONS", "   8760", 55, "EDCS_UNITS_UNITLESS"),
      record("NO_DATA_COLUMNS", " 12", 55, "EDCS_UNITS_UNITLESS"),
      record("NO_POSITIONS", "  1", 55, "EDCS_UNITS_UNITLESS"),
      record("INSTRUMENT_HEIGHT", "10.0", 57, "EDCS_UNITS_METER"),
      record("EDCS_AC_YEAR_COMMON_ERA", "2001", 55, "EDCS_UNITS_YEAR"),
      std::string(24, '*') + "Meteorological_Parameter_Column_Number" + std::string(24, '*') +
          "\r\n",
  };
  for (int i = 0; i < 14; ++i) EXPECT_EQ(run.lines[i], expected[i]) << "line " << i + 1;
  // The data column count has to outlive this section, because the column questions use it as
  // their upper limit.
  EXPECT_EQ(run.answers.data_columns, 12);
  EXPECT_EQ(run.answers.positions, 1);
}

TEST(SiteSection, ConsoleShowsThePromptsAndEndsWithTheInterlude) {
  // Comparing the entire output also fixes the line breaks: a prompt starts with "\n", and answers
  // are not echoed. The text at the end introduces the column questions.
  SiteRun run = run_site(kPlain);
  EXPECT_EQ(run.out,
            "\n Number of header lines at the top of the data set? The maximum is 99..."
            "\n Number of sub-header lines between the data sets? The maximum is 99..."
            "\n Enter the site latitude, Positive values North, Negative values\n South...."
            "\n Enter the site longitude, Positive values East from Zulu, Negative values\n"
            " West...."
            "\n Enter the site elevation....."
            "\n Enter the units of measurement, feet or meters..."
            "\n Enter the time offset between local time and Greenwich Mean Time. Negative \n"
            " values West from Zulu, Positive values East in hours..."
            "\n Enter the data time step..."
            "\n Enter the units of measurement, minutes or hours..."
            "\n Enter the missing data flag value..."
            "\n Enter the number of observations..."
            "\n Enter the number of data columns..."
            "\n Enter the number of meteorological data collection positions..."
            "\n Enter the average instrument height..."
            "\n Enter the units of measurement, feet or meters..."
            "\n Enter the year when the data set begins in YYYY format..."
            "\n"
            " The remaining prompts will ask in which column the  data is found, followed\n"
            " by the units of measurement. If no data exists, enter -901.\n"
            " Remember to type 8888 for help.\n"
            "\n");
}

const char kHeaderPrompt[] =
    "\n Number of header lines at the top of the data set? The maximum is 99...";
const char kHeaderHelp[] =
    "\n Make sure that you include the column names and units and all blank lines\n"
    " in the total number of header lines.\n\n";

TEST(SiteSection, HeaderLinesAboveNinetyNineShowHelpAndAskAgain) {
  std::vector<std::string> input = kPlain;
  // A count above 99 acts as a request for help here, so 100 and 8888 have the same effect: each
  // shows the help and repeats the prompt. That makes three prompts and two help texts before the
  // sub-header question. 99 is the largest count accepted.
  input[0] = "100";
  input.insert(input.begin() + 1, {"8888", "99"});
  SiteRun run = run_site(input);
  std::string start = std::string(kHeaderPrompt) + kHeaderHelp + kHeaderPrompt + kHeaderHelp +
                      kHeaderPrompt + "\n Number of sub-header";
  EXPECT_EQ(run.out.substr(0, start.size()), start);
  EXPECT_EQ(run.lines[0], record("NHRD_LINES", "99", 55, "EDCS_UNITS_UNITLESS"));
}

// There is no lower limit, so even -2147483648 is taken. The field has two characters: -9 fits,
// while -10 needs three and becomes "**".
TEST(SiteSection, CountsOfNinetyNineOrLessAreAcceptedNegativeOnesToo) {
  struct {
    const char* header;
    const char* sub_header;
    const char* header_field;
    const char* sub_field;
  } cases[] = {{"-1", "-9", "-1", "-9"}, {"-10", "99", "**", "99"}, {"0", "-2147483648", " 0", "**"}};
  for (const auto& c : cases) {
    std::vector<std::string> input = kPlain;
    input[0] = c.header;
    input[1] = c.sub_header;
    SiteRun run = run_site(input);
    EXPECT_EQ(run.lines[0], record("NHRD_LINES", c.header_field, 55, "EDCS_UNITS_UNITLESS"));
    EXPECT_EQ(run.lines[1], record("NSUBHRD_LINES", c.sub_field, 55, "EDCS_UNITS_UNITLESS"));
  }
}

// The limits are inclusive, so 90 and 180 are accepted. The value itself is checked and not its
// printed form: -90.001 would print as -90.00 but is refused. 8.888e3 equals the help code and
// still counts as a refusal.
TEST(SiteSection, LatitudeAndLongitudeRanges) {
  // A refused coordinate is answered with 0 the second time.
  struct {
    const char* latitude;
    const char* longitude;
    int lat_refusals;
    int lon_refusals;
    const char* lat_field;
    const char* lon_field;
  } cases[] = {
      {"90", "180", 0, 0, "90.00", "180.00"},
      {"-90", "-180", 0, 0, "-90.00", "-180.00"},
      {"90.5", "-180.01", 1, 1, "0.00", "0.00"},
      {"-90.001", "180.5", 1, 1, "0.00", "0.00"},
      {"1e3", "8.888e3", 1, 1, "0.00", "0.00"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> input = kPlain;
    int extra = 0;
    input[2] = c.latitude;
    // The second answer must directly follow the refused latitude, which moves the later answers
    // by one; `extra` carries that shift. With 90.5 and -180.01 the input becomes 90.5, 0,
    // -180.01, 0, and the longitude sits at index 4 instead of 3.
    if (c.lat_refusals) input.insert(input.begin() + 3, "0"), ++extra;
    input[3 + extra] = c.longitude;
    if (c.lon_refusals) input.insert(input.begin() + 4 + extra, "0");
    SiteRun run = run_site(input);
    EXPECT_EQ(test::count_of(run.out, " latitude out of range, try again.\n"),
              static_cast<std::size_t>(c.lat_refusals))
        << c.latitude;
    EXPECT_EQ(test::count_of(run.out, " longitude out of range, try again.\n"),
              static_cast<std::size_t>(c.lon_refusals))
        << c.longitude;
    ASSERT_EQ(run.lines.size(), 14u);
    EXPECT_EQ(run.lines[2],
              record("EDCS_AC_SPATIAL_GEODETIC_LATITUDE", c.lat_field, 58, "EDCS_UNITS_DEGREE_ARC"));
    EXPECT_EQ(run.lines[3], record("EDCS_AC_SPATIAL_GEODETIC_LONGITUDE", c.lon_field, 58,
                                   "EDCS_UNITS_DEGREE_ARC"));
  }
}

TEST(SiteSection, AWrongUnitRepeatsOnlyTheUnitsQuestion) {
  std::vector<std::string> input = kPlain;
  input[4] = "123.4";
  input[5] = "x";
  // The units question has no help, so 8888 is refused just like "x", and F ends the question. The
  // elevation of 123.4 is kept through both refusals.
  input.insert(input.begin() + 6, {"8888", "F"});
  SiteRun run = run_site(input);
  const std::string units = "\n Enter the units of measurement, feet or meters...";
  EXPECT_NE(run.out.find("\n Enter the site elevation....." + units +
                         " Wrong units, try again.\n" + units +
                         " Wrong units, try again.\n" + units + "\n Enter the time offset"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.lines[4], record("EDCS_CC_TERRAIN_ELEVATION", "123.4", 57, "EDCS_UNITS_FOOT"));
}

// Whole words work as well as single letters. What a letter means depends on the question: m
// stands for meters with the elevation and the height, but for minutes with the time step.
TEST(SiteSection, UnitsLettersInEitherCase) {
  struct {
    const char* elevation;
    const char* step;
    const char* height;
    const char* elevation_units;
    const char* step_units;
    const char* height_units;
  } cases[] = {
      {"m", "m", "f", "EDCS_UNITS_METER", "EDCS_UNITS_MINUTE", "EDCS_UNITS_FOOT"},
      {"Meters", "M", "F", "EDCS_UNITS_METER", "EDCS_UNITS_MINUTE", "EDCS_UNITS_FOOT"},
      {"feet", "h", "meters", "EDCS_UNITS_FOOT", "EDCS_UNITS_HOUR", "EDCS_UNITS_METER"},
      {"F", "Hours", "M", "EDCS_UNITS_FOOT", "EDCS_UNITS_HOUR", "EDCS_UNITS_METER"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> input = kPlain;
    input[5] = c.elevation;
    input[8] = c.step;
    input[14] = c.height;
    SiteRun run = run_site(input);
    ASSERT_EQ(run.lines.size(), 14u);
    EXPECT_TRUE(run.lines[4].ends_with(std::string(c.elevation_units) + "\r\n")) << run.lines[4];
    EXPECT_TRUE(run.lines[6].ends_with(std::string(c.step_units) + "\r\n")) << run.lines[6];
    EXPECT_TRUE(run.lines[11].ends_with(std::string(c.height_units) + "\r\n")) << run.lines[11];
  }
}

TEST(SiteSection, HelpCodesShowTheirTopics) {
  // Help shows after the prompt's "..."; what follows it is given where it
  // matters: the sub-header count takes a count above 99 for help, and the
  // latitude's range check still runs after its help.
  struct {
    std::size_t position;  // where the help code goes in the answers
    const char* code;
    const char* help_start;
  } cases[] = {
      {1, "150",
       " In a multi-point met file, this is the number of header lines lines between data "
       "groups.\n\n\n Number of sub-header"},
      {2, "8888",
       " The values range from +90 to -90 and must be in decimal form, to 2 places.\n\n"
       " latitude out of range, try again.\n\n Enter the site latitude, Positive values North,"
       " Negative values\n South....\n Enter the site longitude"},
      {4, "8.888E3", " The elevation may be above (+)"},
      {6, "8888", " This should be a positive number"},
      {7, "8888.0", " The time step units should be"},
      {9, "8888", " The missing data flag should be"},
      {10, "8888.7", " This is the number of actual data lines"},
      {11, "8888", " This is the number of columns of data"},
      {12, "8888", " This is the number of meterological data collection positions"},
      {13, "8888", " Enter the instrument height at"},
      {15, "8888.2", " This should be a 4 digit value."},
  };
  // The code is compared as a number, not as text: 8888.0 and 8.888E3 are equal to it, and 8888.7
  // at the observation count is cut to 8888.
  for (const auto& c : cases) {
    std::vector<std::string> input = kPlain;
    // The code goes in front of the plain answer, so the question reads it first, shows its topic
    // and takes the plain answer when asked again. The later answers stay matched to their
    // questions.
    input.insert(input.begin() + c.position, c.code);
    SiteRun run = run_site(input);
    EXPECT_NE(run.out.find(std::string("...\n") + c.help_start), std::string::npos)
        << c.help_start << "\n" << run.out;
    // The usual fourteen lines show that the help code left no record of its own.
    EXPECT_EQ(run.lines.size(), 14u);
  }
}

TEST(SiteSection, AnythingButHelpIsRecordedUnchecked) {
  std::vector<std::string> input = kPlain;
  input[6] = "-10";        // time offset too wide: asterisks
  input[7] = "0";          // time step of 0
  input[10] = "12345678";  // eight-digit observation count: asterisks
  input[11] = "0";         // no data columns
  input[13] = "100";       // instrument height too wide
  input[15] = "12345";     // five-digit year
  SiteRun run = run_site(input);
  ASSERT_EQ(run.lines.size(), 14u);
  // A number too wide for its field is replaced by asterisks, and the question is not repeated.
  // "-10.0" and "100.0" need five characters where four are available, 12345678 needs eight where
  // there are seven, and the year 12345 needs five where there are four.
  EXPECT_EQ(run.lines[5], record("GMT-LOCAL_TIME", "****", 57, "EDCS_UNITS_HOUR"));
  EXPECT_EQ(run.lines[6], record("TIME_STEP", " 0.0", 57, "EDCS_UNITS_MINUTE"));
  EXPECT_EQ(run.lines[8], record("NO_OBSERVATIONS", "*******", 55, "EDCS_UNITS_UNITLESS"));
  EXPECT_EQ(run.lines[9], record("NO_DATA_COLUMNS", "  0", 55, "EDCS_UNITS_UNITLESS"));
  EXPECT_EQ(run.lines[11], record("INSTRUMENT_HEIGHT", "****", 57, "EDCS_UNITS_METER"));
  EXPECT_EQ(run.lines[12], record("EDCS_AC_YEAR_COMMON_ERA", "****", 55, "EDCS_UNITS_YEAR"));
  EXPECT_EQ(run.answers.data_columns, 0);
}

TEST(SiteSection, NullAnswersKeepThePreviousValue) {
  // A slash at the sub-header question keeps the header count; a comma at
  // the longitude keeps the latitude; the year keeps the observation count.
  std::vector<std::string> input = kPlain;
  // A null answer leaves the variable being read unchanged, and several questions share one. The
  // header count of 5 therefore shows up as the sub-header count, and the latitude of 38.5 as the
  // longitude.
  input[1] = "/";
  input[3] = ",";
  input[15] = ",";
  SiteRun run = run_site(input);
  EXPECT_EQ(run.lines[1], record("NSUBHRD_LINES", " 5", 55, "EDCS_UNITS_UNITLESS"));
  EXPECT_EQ(run.lines[3],
            record("EDCS_AC_SPATIAL_GEODETIC_LONGITUDE", "  38.50", 58, "EDCS_UNITS_DEGREE_ARC"));
  // The data column and position counts are asked in between, but they are kept in
  // answers.data_columns and answers.positions, so the shared integer still holds 8760 when the
  // year is asked.
  EXPECT_EQ(run.lines[12], record("EDCS_AC_YEAR_COMMON_ERA", "8760", 55, "EDCS_UNITS_YEAR"));
}

}  // namespace
}  // namespace mkmta
