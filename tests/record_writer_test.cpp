// Meta record layout: the worked example, column by column, and the
// catalogue-driven writer, over a meta file in memory.

#include "metafile/record_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/memory_files.h"
#include "support/text.h"

namespace mkmta {
namespace {

// Pins the meta record layout byte by byte. Each test writes through the MetaFile of a WrittenFile
// into a file system in memory and then reads the bytes back. The caller gives a catalogue line
// number, a value and a units keyword, while the record's keyword, the kind of number and the
// field width come from the catalogue. The units start in column 61, and a value too wide for its
// field comes out as asterisks.
std::string blanks(int n) { return std::string(n, ' '); }

// 24 asterisks, 38 characters of text and 24 asterisks make 86; the carriage return and line feed
// bring the line to 88.
const std::string kSeparatorLine = std::string(24, '*') + "Meteorological_Parameter_Column_Number" +
                                   std::string(24, '*') + "\r\n";

// A meta file in memory, written through the record writer.
struct WrittenFile {
  WrittenFile() : meta(files.create("test.mta")) {}
  std::vector<std::string> lines() const { return test::meta_lines(files.content("test.mta")); }

  // Must be declared before meta: members are built in this order, and the constructor calls
  // files.create to make meta.
  test::MemoryFileSystem files;
  MetaFile meta;
};

TEST(RecordWriter, WorkedExampleLines) {
  WrittenFile w;
  w.meta.write_integer(meta_line::kHeaderLines, 5, "EDCS_UNITS_UNITLESS");
  w.meta.write_real(meta_line::kLatitude, 38.5f, "EDCS_UNITS_DEGREE_ARC");
  w.meta.write_real(meta_line::kTimeOffset, -5.0f, "EDCS_UNITS_HOUR");
  w.meta.write_integer(meta_line::kAirTemperatureColumn, 6, "EDCS_UNITS_DEGREE_CELSIUS");
  w.meta.write_integer(meta_line::kWindSpeedColumn, -901, "EDCS_UNITS_METERS_PER_SECOND");
  auto lines = w.lines();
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
  ASSERT_EQ(lines[0].size(), 88u);
  EXPECT_EQ(lines[0], kSeparatorLine);
}

TEST(RecordWriter, MetaFileTakesKeywordKindAndWidthFromTheCatalogue) {
  WrittenFile w;
  w.meta.write_real(5, 10000.0f, "EDCS_UNITS_FOOT");   // elevation: 7 wide in feet
  w.meta.write_real(5, 10000.0f, "EDCS_UNITS_METER");  // and 6 wide in meters
  w.meta.write_integer(10, 1000, "EDCS_UNITS_UNITLESS");
  w.meta.write_separator();
  w.meta.write_real(24, 1440.0f, "EDCS_UNITS_MINUTE");
  w.meta.write_integer(31, 12, "EDCS_UNITS_DECREE_ARC");
  auto lines = w.lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "EDCS_CC_TERRAIN_ELEVATION" + blanks(25) + "10000.0" + blanks(3) +
                          "EDCS_UNITS_FOOT\r\n");
  // 10000.0 takes 7 characters, one more than the field in meters has. Both forms end in column
  // 57: 25 + 25 + 7 in feet and 25 + 26 + 6 in meters.
  EXPECT_EQ(lines[1], "EDCS_CC_TERRAIN_ELEVATION" + blanks(26) + "******" + blanks(3) +
                          "EDCS_UNITS_METER\r\n");
  EXPECT_EQ(lines[2], "NO_DATA_COLUMNS" + blanks(37) + "***" + blanks(5) +
                          "EDCS_UNITS_UNITLESS\r\n");
  EXPECT_EQ(lines[3], kSeparatorLine);
  // 1440.0 needs 6 characters and the field has 5, so the whole field is filled with asterisks
  // rather than cut.
  EXPECT_EQ(lines[4], "EDCS_AC_AIR_TEMPERATURE_MINIMUM_PERIOD" + blanks(14) + "*****" +
                          blanks(3) + "EDCS_UNITS_MINUTE\r\n");
  EXPECT_EQ(lines[5], "EDCS_AC_WIND_DIRECTION" + blanks(29) + "  12" + blanks(5) +
                          "EDCS_UNITS_DECREE_ARC\r\n");
}

TEST(RecordWriter, RefusesRecordsTheCatalogueDoesNotHave) {
  WrittenFile w;
  EXPECT_THROW(w.meta.write_integer(3, 1, "EDCS_UNITS_DEGREE_ARC"), std::logic_error);
  EXPECT_THROW(w.meta.write_integer(31, 1, "EDCS_UNITS_DEGREE_ARC"), std::logic_error);
  // The line number itself is unknown here. std::out_of_range derives from std::logic_error, so
  // the narrower type is named to tell this case from the two above.
  EXPECT_THROW(w.meta.write_integer(62, 1, "EDCS_UNITS_UNITLESS"), std::out_of_range);
  // The checks come before any output, so a refused record leaves no partial line behind.
  EXPECT_EQ(w.files.content("test.mta"), "");
}

}  // namespace
}  // namespace mkmta
