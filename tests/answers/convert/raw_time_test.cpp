// The time of a station file's rows, in each shape files write it, with
// the stamps worked out by hand; and the refusals that name what they saw.

#include "answers/convert/raw_time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answers/draft/met_layout.h"

namespace mkmta::answers {
namespace {

// "year/day hh:mm" a row, joined by blanks; then " zone N" when stated.
std::string stamps_of(const std::string& raw) {
  RawTable table = read_raw_table(raw);
  RawTime time = read_raw_time(table);
  std::string text;
  for (const RowStamp& s : time.stamps) {
    text += (text.empty() ? "" : " ") + std::to_string(s.year) + "/" + std::to_string(s.day) + " " +
            std::to_string(s.hour) + ":" + (s.minute < 10 ? "0" : "") + std::to_string(s.minute);
  }
  if (time.zone_minutes) text += " zone " + std::to_string(*time.zone_minutes);
  return text;
}

struct ShapeCase {
  std::string what;
  std::string raw;
  std::string stamps;
};

TEST(RawTime, EveryShapeOfStamp) {
  const ShapeCase cases[] = {
      // 28 February and 1 March of a leap year: days 59 and 61 (29 February
      // is day 60).
      {"ISO date-times with a T and a zone", "time,temp\n2016-02-28T23:00Z,1\n2016-03-01T00:30Z,2\n",
       "2016/59 23:00 2016/61 0:30 zone 0"},
      {"a TOA5 stamp in quotes, a blank inside", "\"TIMESTAMP\",\"AirTC\"\n\"2014-04-11 00:00:00\",13.2\n"
       "\"2014-04-11 00:05:00\",13.3\n",
       "2014/101 0:00 2014/101 0:05"},
      {"a zone of its own", "t,x\n2019-07-01T12:00-07:00,1\n2019-07-01T13:00-07:00,2\n",
       "2019/182 12:00 2019/182 13:00 zone -420"},
      // TMY3: month first by its name; 24:00 stays the end of its day.
      {"MM/DD/YYYY and HH:MM in the next field", "Date (MM/DD/YYYY),Time (HH:MM),GHI\n01/01/1988,23:00,0\n"
       "01/01/1988,24:00,0\n01/02/1988,01:00,0\n",
       "1988/1 23:00 1988/1 24:00 1988/2 1:00"},
      // A day above 12 settles the order: day first.
      {"DD.MM.YYYY settled by its values", "datum zeit temp\n13.01.2020 10:00 1\n14.01.2020 10:00 2\n",
       "2020/13 10:00 2020/14 10:00"},
      {"month first settled by its values", "date,time,t\n1/13/2020,10:00,1\n1/14/2020,10:00,2\n",
       "2020/13 10:00 2020/14 10:00"},
      {"yyyymmddHHMM (AmeriFlux)", "TIMESTAMP_START,TIMESTAMP_END,TA\n201901010000,201901010030,1.5\n"
       "201901010030,201901010100,1.4\n",
       "2019/1 0:00 2019/1 0:30"},
      {"yyyymmdd:HHMM (PVGIS)", "time,T2m\n20160101:0010,3.44\n20160101:0110,2.94\n", "2016/1 0:10 2016/1 1:10"},
      // USCRN: UTC date and hhmm first, local standard time after.
      {"yyyymmdd and hhmm, twice", "53131 20190101 0005 20181231 1705 2.1\n53131 20190101 0010 20181231 1710 2.2\n",
       "2019/1 0:05 2019/1 0:10"},
      {"year, month, day, hour, minute columns", "Year,Month,Day,Hour,Minute,GHI\n2023,3,1,0,0,0\n2023,3,1,0,30,0\n",
       "2023/60 0:00 2023/60 0:30"},
      {"year, day of the year, hhmm named by its zone", "Year,DOY,MST,GHI\n2018,291,0,0\n2018,291,1,0\n"
       "2018,291,1359,0\n",
       "2018/291 0:00 2018/291 0:01 2018/291 13:59 zone -420"},
      {"dates alone, a daily file", "DATE,PRCP\n2019-12-31,0\n2020-01-01,T\n", "2019/365 0:00 2020/1 0:00"},
  };
  for (const ShapeCase& c : cases) {
    try {
      EXPECT_EQ(stamps_of(c.raw), c.stamps) << c.what;
    } catch (const MetRefusal& refusal) {
      ADD_FAILURE() << c.what << ": refused: " << refusal.what();
    }
  }
}

struct RefusalCase {
  std::string what;
  std::string raw;
  std::string message;
};

TEST(RawTime, RefusalsSayWhatTheySaw) {
  const RefusalCase cases[] = {
      {"no day above 12, no order in the name", "date,t\n01/02/2020,1\n02/03/2020,2\n",
       "column 1 'date' holds dates a/b/yyyy with no number above 12"},
      {"no time at all", "a,b\n1,2\n3,4\n", "no time stamp found"},
      {"an impossible date", "Year,Month,Day,Hour,t\n2023,2,30,0,1\n2023,3,1,0,1\n",
       "line 2: year, month and day are no date"},
  };
  for (const RefusalCase& c : cases) {
    try {
      stamps_of(c.raw);
      ADD_FAILURE() << c.what << ": not refused";
    } catch (const MetRefusal& refusal) {
      EXPECT_NE(std::string(refusal.what()).find(c.message), std::string::npos) << c.what << ": " << refusal.what();
    }
  }
}

TEST(RawTable, HeaderRowsAndAFooter) {
  // PVGIS: Name: value lines, the column line, rows, a blank line and a
  // footer that explains the columns.
  const std::string raw =
      "Latitude (decimal degrees):\t45.000\nElevation (m):\t250\n\ntime,T2m,WS10m\n"
      "20160101:0010,3.44,1.43\n20160101:0110,2.94,1.47\n\nT2m: 2-m air temperature (degree Celsius)\n"
      "WS10m: 10-m total wind speed (m/s)\n";
  RawTable table = read_raw_table(raw);
  EXPECT_EQ(table.first_row, 4u);
  EXPECT_EQ(table.rows, (std::vector<std::size_t>{4, 5}));
  EXPECT_EQ(table.names, (std::vector<std::string>{"time", "T2m", "WS10m"}));
  EXPECT_EQ(table.names_line, 4);
  EXPECT_EQ(table.left_out, (std::vector<std::size_t>{7, 8}));
}

TEST(RawTable, MissingMarkers) {
  for (const char* marker : {"", "NA", "NaN", "NAN", "null", "M", "-9999", "-999", "-99999", "-7999", "-9999.0"}) {
    EXPECT_TRUE(is_missing_marker(marker)) << marker;
  }
  for (const char* value : {"0", "-99", "999", "T", "x"}) EXPECT_FALSE(is_missing_marker(value)) << value;
}

}  // namespace
}  // namespace mkmta::answers
