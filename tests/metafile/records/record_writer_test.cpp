// Meta record layout: the worked example, column by column, and the
// catalogue-driven writer, over a meta file in memory.

#include "metafile/records/record_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/memory_files.h"
#include "support/text.h"

namespace mkmta {
namespace {

std::string blanks(int n) { return std::string(n, ' '); }

// 24 asterisks, 38 characters of text and 24 asterisks make the 86 characters before CR LF.
const std::string kSeparatorLine = std::string(24, '*') + "Meteorological_Parameter_Column_Number" +
                                   std::string(24, '*') + "\r\n";

// A meta file in memory, written through the record writer.
struct WrittenFile {
  // The store keeps the file under this name, and lines() asks for it by the same one.
  WrittenFile() : meta(files.create("test.mta")) {}
  // Reads the store while `meta` is still open, so a record has to be in the store as soon as its
  // write call returns.
  std::vector<std::string> lines() const { return test::meta_lines(files.content("test.mta")); }

  // Must stay above `meta`: members are built in the order they are declared, and meta's
  // initializer calls files.create().
  test::MemoryFileSystem files;
  MetaFile meta;
};

TEST(RecordWriter, WorkedExampleLines) {
  WrittenFile w;
  // These five records skip most of the catalogue, which the writer accepts: it looks each line up
  // by number and does not ask for the ones between.
  w.meta.write_integer(meta_line::kHeaderLines, 5, "EDCS_UNITS_UNITLESS");
  w.meta.write_real(meta_line::kLatitude, 38.5f, "EDCS_UNITS_DEGREE_ARC");
  w.meta.write_real(meta_line::kTimeOffset, -5.0f, "EDCS_UNITS_HOUR");
  w.meta.write_integer(meta_line::kAirTemperatureColumn, 6, "EDCS_UNITS_DEGREE_CELSIUS");
  w.meta.write_integer(meta_line::kWindSpeedColumn, -901, "EDCS_UNITS_METERS_PER_SECOND");
  auto lines = w.lines();
  // Stops the test before the indexing below if a record is missing or was split.
  ASSERT_EQ(lines.size(), 5u);
  // header lines 5: keyword 1-10, blanks 11-53, " 5" in 54-55, blanks 56-60.
  EXPECT_EQ(lines[0], "NHRD_LINES" + blanks(43) + " 5" + blanks(5) + "EDCS_UNITS_UNITLESS\r\n");
  // latitude 38.5: keyword 1-33, blanks 34-52, " 38.50" in 53-58, blanks 59-60.
  EXPECT_EQ(lines[1], "EDCS_AC_SPATIAL_GEODETIC_LATITUDE" + blanks(19) + " 38.50" + blanks(2) +
                          "EDCS_UNITS_DEGREE_ARC\r\n");
  // time offset -5: keyword 1-14, blanks 15-53, "-5.0" in 54-57, blanks 58-60.
  EXPECT_EQ(lines[2], "GMT-LOCAL_TIME" + blanks(39) + "-5.0" + blanks(3) + "EDCS_UNITS_HOUR\r\n");
  // air temperature column 6: keyword 1-23, blanks 24-51, "   6" in 52-55.
  EXPECT_EQ(lines[3], "EDCS_AC_AIR_TEMPERATURE" + blanks(28) + "   6" + blanks(5) +
                          "EDCS_UNITS_DEGREE_CELSIUS\r\n");
  // wind speed absent: keyword 1-18, blanks 19-51, "-901" in 52-55.
  EXPECT_EQ(lines[4], "EDCS_AC_WIND_SPEED" + blanks(33) + "-901" + blanks(5) +
                          "EDCS_UNITS_METERS_PER_SECOND\r\n");
}

TEST(RecordWriter, SeparatorIs86CharactersThenTheLineEnd) {
  WrittenFile w;
  w.meta.write_separator();
  auto lines = w.lines();
  ASSERT_EQ(lines.size(), 1u);
  // 86 characters plus the two of CR LF.
  ASSERT_EQ(lines[0].size(), 88u);
  EXPECT_EQ(lines[0], kSeparatorLine);
}

TEST(RecordWriter, MetaFileTakesKeywordKindAndWidthFromTheCatalogue) {
  WrittenFile w;
  // "10000.0" is 7 characters: it fills the field in feet and overflows the one in meters. Both
  // fields end in column 57, so the one in meters starts a column later, at 52, and the units
  // keyword stays in place.
  w.meta.write_real(5, 10000.0f, "EDCS_UNITS_FOOT");   // elevation: 7 wide in feet
  w.meta.write_real(5, 10000.0f, "EDCS_UNITS_METER");  // and 6 wide in meters
  // Four digits in a field of three: the field is filled with asterisks rather than widened or
  // cut, so the columns after it do not move.
  w.meta.write_integer(10, 1000, "EDCS_UNITS_UNITLESS");
  w.meta.write_separator();
  // "1440.0" needs 6 characters and the period field has 5.
  w.meta.write_real(24, 1440.0f, "EDCS_UNITS_MINUTE");
  // The units must match the catalogue's spelling for this line letter by letter; the next test
  // has the other spelling refused.
  w.meta.write_integer(31, 12, "EDCS_UNITS_DECREE_ARC");
  auto lines = w.lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "EDCS_CC_TERRAIN_ELEVATION" + blanks(25) + "10000.0" + blanks(3) +
                          "EDCS_UNITS_FOOT\r\n");
  EXPECT_EQ(lines[1], "EDCS_CC_TERRAIN_ELEVATION" + blanks(26) + "******" + blanks(3) +
                          "EDCS_UNITS_METER\r\n");
  EXPECT_EQ(lines[2], "NO_DATA_COLUMNS" + blanks(37) + "***" + blanks(5) +
                          "EDCS_UNITS_UNITLESS\r\n");
  EXPECT_EQ(lines[3], kSeparatorLine);
  EXPECT_EQ(lines[4], "EDCS_AC_AIR_TEMPERATURE_MINIMUM_PERIOD" + blanks(14) + "*****" +
                          blanks(3) + "EDCS_UNITS_MINUTE\r\n");
  EXPECT_EQ(lines[5], "EDCS_AC_WIND_DIRECTION" + blanks(29) + "  12" + blanks(5) +
                          "EDCS_UNITS_DECREE_ARC\r\n");
}

TEST(RecordWriter, RefusesRecordsTheCatalogueDoesNotHave) {
  WrittenFile w;
  EXPECT_THROW(w.meta.write_integer(3, 1, "EDCS_UNITS_DEGREE_ARC"), std::logic_error);
  EXPECT_THROW(w.meta.write_integer(31, 1, "EDCS_UNITS_DEGREE_ARC"), std::logic_error);
  // Past the last catalogue line. std::out_of_range is itself a std::logic_error, so this asks for
  // the narrower type.
  EXPECT_THROW(w.meta.write_integer(62, 1, "EDCS_UNITS_UNITLESS"), std::out_of_range);
  // All checks come before any output: a refused record leaves no partial line behind.
  EXPECT_EQ(w.files.content("test.mta"), "");
}

// A value written as asterisks is reported at once: file, line, keyword,
// the value, the field width, and a larger time unit or the field's range.
TEST(RecordWriter, ValuesTheFieldCannotHoldAreReported) {
  struct Case {
    int line;  // catalogue line, written as that line of the file
    // Picks write_real or write_integer; it has to agree with the kind the catalogue gives the
    // line.
    bool real;
    // Whether it fits depends on the text after rounding to the field's decimals: 99.96 becomes
    // "100.0", five characters for a field of four, although the number is below 100. A minus sign
    // takes a character as well, so a field of four with one decimal runs from -9.9 to 99.9.
    double value;
    const char* units;
    // A larger unit is offered only if the line takes it and the converted value fits. 1440
    // minutes / 60 = 24.0 hours fits in four characters; 1000 hours / 24 = 41.7 days suits a
    // period, but TIME_STEP takes no days, so there the range is given instead.
    const char* warning;  // after "kbdu.mta:<line>: "; empty when the value fits
  } cases[] = {
      {1, false, -10, "EDCS_UNITS_UNITLESS",
       "NHRD_LINES -10 does not fit its 2-character field; written as **; "
       "the field holds -9 to 99"},
      {5, true, 12000, "EDCS_UNITS_METER",
       "EDCS_CC_TERRAIN_ELEVATION 12000 does not fit its 6-character field; written as ******; "
       "the field holds -999.9 to 9999.9"},
      {5, true, 12000, "EDCS_UNITS_FOOT", ""},
      {6, true, -10, "EDCS_UNITS_HOUR",
       "GMT-LOCAL_TIME -10 does not fit its 4-character field; written as ****; "
       "the field holds -9.9 to 99.9"},
      {6, true, -9.9, "EDCS_UNITS_HOUR", ""},
      {7, true, 1440, "EDCS_UNITS_MINUTE",
       "TIME_STEP 1440 does not fit its 4-character field; written as ****; "
       "give it in hours: 24.0"},
      {7, true, 100, "EDCS_UNITS_HOUR",
       "TIME_STEP 100 does not fit its 4-character field; written as ****; "
       "the field holds -9.9 to 99.9: a time step over 99.9 hours cannot be described by a "
       "meta file"},
      // A monthly step: hours are the largest unit TIME_STEP takes.
      {7, true, 730, "EDCS_UNITS_HOUR",
       "TIME_STEP 730 does not fit its 4-character field; written as ****; "
       "the field holds -9.9 to 99.9: a time step over 99.9 hours cannot be described by a "
       "meta file"},
      {7, true, 1e5, "EDCS_UNITS_MINUTE",  // 1666.7 hours do not fit either
       "TIME_STEP 100000 does not fit its 4-character field; written as ****; "
       "the field holds -9.9 to 99.9: a time step over 99.9 hours cannot be described by a "
       "meta file"},
      {8, true, -99999, "EDCS_UNITS_UNITLESS",
       "MISSING_FLAG -99999 does not fit its 7-character field; written as *******; "
       "the field holds -9999.9 to 99999.9"},
      {8, true, -9999, "EDCS_UNITS_UNITLESS", ""},
      {9, false, 12345678, "EDCS_UNITS_UNITLESS",
       "NO_OBSERVATIONS 12345678 does not fit its 7-character field; written as *******; "
       "the field holds -999999 to 9999999"},
      {12, true, 99.96, "EDCS_UNITS_METER",
       "INSTRUMENT_HEIGHT 99.96 does not fit its 4-character field; written as ****; "
       "the field holds -9.9 to 99.9"},
      {20, false, 10000, "EDCS_UNITS_KELVIN",
       "EDCS_AC_AIR_TEMPERATURE 10000 does not fit its 4-character field; written as ****; "
       "the field holds -999 to 9999"},
      {20, false, -901, "EDCS_UNITS_KELVIN", ""},
      {24, true, 1440, "EDCS_UNITS_MINUTE",
       "EDCS_AC_AIR_TEMPERATURE_MINIMUM_PERIOD 1440 does not fit its 5-character field; "
       "written as *****; give it in hours: 24.0"},
      {26, true, 1e5, "EDCS_UNITS_MINUTE",  // 1666.7 hours do not fit; 69.4 days do
       "EDCS_AC_AIR_TEMPERATURE_MAXIMUM_PERIOD 100000 does not fit its 5-character field; "
       "written as *****; give it in days: 69.4"},
      {24, true, 1000, "EDCS_UNITS_HOUR",
       "EDCS_AC_AIR_TEMPERATURE_MINIMUM_PERIOD 1000 does not fit its 5-character field; "
       "written as *****; give it in days: 41.7"},
      {26, true, 1000, "EDCS_UNITS_DAY",
       "EDCS_AC_AIR_TEMPERATURE_MAXIMUM_PERIOD 1000 does not fit its 5-character field; "
       "written as *****; the field holds -99.9 to 999.9"},
      {24, true, 999.9, "EDCS_UNITS_MINUTE", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + " " + std::to_string(c.value) + " " + c.units);
    // A new store and a new list for each case, so that warnings do not carry over. Both outlive
    // `meta`, whose callback holds the list by reference.
    test::MemoryFileSystem files;
    std::vector<std::string> warnings;
    MetaFile meta(files.create("kbdu.mta"), "kbdu.mta",
                  [&](const std::string& text) { warnings.push_back(text); });
    // Separators fill the lines before, so the record lands on the line that the warning has to
    // name. They hold asterisks by design and must not warn.
    for (int before = 1; before < c.line; ++before) meta.write_separator();
    if (c.real) {
      // The float is slightly off the decimal value, but not enough to change the rounded text:
      // -9.9 still gives "-9.9" and fits.
      meta.write_real(c.line, static_cast<float>(c.value), c.units);
    } else {
      meta.write_integer(c.line, static_cast<std::int32_t>(c.value), c.units);
    }
    // The last line is the record under test. The separators before it would spoil the search for
    // asterisks.
    std::string written = test::meta_lines(files.content("kbdu.mta")).back();
    if (std::string(c.warning).empty()) {
      // The whole list is compared, so a second warning for the same value fails as well as a
      // missing one.
      EXPECT_EQ(warnings, std::vector<std::string>{});
      EXPECT_EQ(written.find('*'), std::string::npos);
    } else {
      EXPECT_EQ(warnings, std::vector<std::string>{"kbdu.mta:" + std::to_string(c.line) + ": " +
                                                   c.warning});
      // The blank marks the end of the field. Two asterisks are enough to look for, since the
      // narrowest field here, NHRD_LINES, has just two characters.
      EXPECT_NE(written.find("** "), std::string::npos) << "still written with asterisks";
    }
  }
}

}  // namespace
}  // namespace mkmta
