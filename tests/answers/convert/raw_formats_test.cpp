// Formats told by their own marks, on lines cut from the shared real files:
// a TMY3 file's site line and local standard time, and a USCRN file's
// columns, site and UTC stamps; each written, drafted, run through mkmta
// and checked, with the copy worked out by hand from the rows.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "answers/answers_command.h"
#include "answers/convert/write_met.h"
#include "support/check_texts.h"
#include "support/harness.h"
#include "support/memory_files.h"

namespace mkmta::answers {
namespace {

struct Written {
  int status = 0;
  std::string answers, err, met;
};

Written write_met(const std::string& raw, std::vector<std::string> sets) {
  std::vector<std::string> arguments = {"--from-met", "raw.txt", "--write-met", "site.met"};
  arguments.insert(arguments.end(), sets.begin(), sets.end());
  std::ostringstream out, err;
  Written written;
  FileReader reader = [&raw](const std::string&) { return raw; };
  FileWriter writer = [&written](const std::string&, std::string_view bytes) { written.met = std::string(bytes); };
  written.status = run_answers(arguments, out, err, reader, reader, writer);
  written.answers = out.str();
  written.err = err.str();
  return written;
}

// The meta file mkmta writes from the answers, checked against MET: no
// error, and no finding about the description.
void expect_clean_check(const Written& written) {
  test::MemoryFileSystem files;
  test::RunResult mkmta = test::run_with(files, written.answers);
  ASSERT_EQ(mkmta.status, 0) << mkmta.err << "\n" << written.answers;
  check::CheckReport report = test::check_texts(files.bytes("site.mta"), written.met);
  for (const check::Finding& finding : report.findings.entries()) {
    EXPECT_NE(finding.severity, check::Severity::kError) << test::describe(finding);
    EXPECT_NE(finding.cause, check::Cause::kDescription) << test::describe(finding);
  }
}

// Greensboro's TMY3 year: its site line, its names cut to six columns, and
// the rows where January (from 1988) ends at 24:00 and February (from
// 1996) begins.
const std::string kTmy3 =
    "723170,\"GREENSBORO PIEDMONT TRIAD INT\",NC,-5.0,36.100,-79.950,273\n"
    "Date (MM/DD/YYYY),Time (HH:MM),GHI (W/m^2),Dry-bulb (C),Dry-bulb source,Pressure (mbar)\n"
    "01/31/1988,24:00,0,7.5,A,996\n"
    "02/01/1996,01:00,0,5.2,A,987\n"
    "02/01/1996,02:00,0,2.9,A,987\n";

TEST(RawFormats, Tmy3SiteLineAndLocalStandardTime) {
  Written written = write_met(kTmy3, {"--set", "12=10,m"});
  ASSERT_EQ(written.status, kAnswersOk) << written.err;
  // 31 January is day 31, 1 February day 32; 24:00 stays hour 24.
  EXPECT_EQ(written.met,
            "year,day,hour,minute,GHI (W/m^2),Dry-bulb (C),Pressure (mbar)\n"
            "1988,31,24,0,0,7.5,996\n"
            "1996,32,1,0,0,5.2,987\n"
            "1996,32,2,0,0,2.9,987\n");
  for (const char* line : {"36.100       site latitude (line 1 of 'raw.txt': the TMY3 site's latitude)",
                           "-79.950      site longitude (line 1 of 'raw.txt': the TMY3 site's longitude)",
                           "273          site elevation (line 1 of 'raw.txt': the TMY3 site's elevation)",
                           "-5.0         time offset between local time and Greenwich Mean Time (line 1 of "
                           "'raw.txt': the TMY3 time zone, of its local standard time stamps)"}) {
    EXPECT_NE(written.answers.find(line), std::string::npos) << line << "\n" << written.answers;
  }
  expect_clean_check(written);
}

// Tucson's USCRN file, its first two rows: no header; UTC date and time,
// then local standard time; longitude and latitude in every row; -9999.0
// a missing temperature, -99.000 a missing soil moisture.
const std::string kUscrn =
    "53131 20190101 1610 20190101 0910      3 -111.17   32.24 -9999.0     0.0    296 0     4.4 C 0    90 0 "
    "-99.000 -9999.0    24 0   0.78 0\n"
    "53131 20190101 1615 20190101 0915      3 -111.17   32.24     3.3     0.0    183 0     4.0 C 0    87 0 "
    "-99.000 -9999.0  1182 0   0.36 0\n";

TEST(RawFormats, UscrnColumnsSiteAndUtcStamps) {
  Written written = write_met(kUscrn, {"--set", "5=744,m", "--set", "12=1.5,m"});
  ASSERT_EQ(written.status, kAnswersOk) << written.err;
  // Air temperature, global radiation, humidity and wind: the columns whose
  // documented names name a parameter and hold a number; the soil's hold
  // only missing values.
  EXPECT_EQ(written.met,
            "year,day,hour,minute,AIR_TEMPERATURE (C),GLOBAL_SOLAR_RADIATION (W/m2),RELATIVE_HUMIDITY (%),"
            "WIND_1_5 (m/s)\n"
            "2019,1,16,10,-999,296,90,0.78\n"
            "2019,1,16,15,3.3,183,87,0.36\n");
  EXPECT_NE(written.answers.find("32.24        site latitude (the USCRN longitude and latitude of every row"),
            std::string::npos)
      << written.answers;
  EXPECT_NE(written.answers.find("0            time offset between local time and Greenwich Mean Time (the USCRN "
                                 "stamps taken, in UTC)"),
            std::string::npos)
      << written.answers;
  expect_clean_check(written);
}

struct FormatCase {
  std::string format;
  std::string raw;
  std::vector<std::string> sets;
  std::string met;                    // worked out by hand from the rows
  std::vector<std::string> answers;   // lines the answers hold
};

// EPW, NSRDB and SOLRAD, each a few lines cut from the shared real file
// (the EPW's second row with the EPW missing temperature, 99.9, in place of
// its own). EPW: pressure in Pa written in mbar with its digits, the
// radiation's Wh/m2 of the hour as its mean W/m2, its infrared and
// extraterrestrial columns and every column all missing left out; the zone
// its LOCATION states (the honest 0, given with --set, is the closing
// note's). NSRDB: year, month, day, hour and minute columns; the site and
// zone from its metadata line. SOLRAD: UTC rows, day 56 from 25 February.
TEST(RawFormats, EpwNsrdbAndSolrad) {
  const std::string epw_header =
      "LOCATION,unknown,-,unknown,ECMWF/ERA,unknown,45.000000,8.000000,1,250\nDESIGN CONDITIONS,0\n"
      "TYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\nHOLIDAYS/DAYLIGHT SAVING,No,0,0,0\n"
      "COMMENTS 1,Weather Analytics\nCOMMENTS 2,Irradiance Time Offset (h):-0.8239\n"
      "DATA PERIODS,1,1,Data,Thursday, 1/ 1,12/31\n";
  const std::string epw_flags = "B8B8E8B8?1A1A1A1?0?0?0?0B8B8?0?0?0?0?0?0?0?0";
  const FormatCase cases[] = {
      {"EPW",
       epw_header + "2018,1,1,1,0," + epw_flags +
           ",2.04,1.21,94.38,99870.00,9999,9999,283.58,0.00,-0.00,0.00,999999,999999,999999,9999,257,0.7,99,99,"
           "9999,99999,9,999999999,999,0.999,999,99,999,999,99\n"
           "2018,1,1,2,0," + epw_flags +
           ",99.9,1.31,95.45,99800.00,9999,9999,291.44,0.00,-0.00,0.00,999999,999999,999999,9999,258,0.8,99,99,"
           "9999,99999,9,999999999,999,0.999,999,99,999,999,99\n",
       {"--set", "6=0", "--set", "12=10,m"},
       "year,day,hour,minute,Dry Bulb Temperature (C),Dew Point Temperature (C),Relative Humidity (%),"
       "Station Pressure (mbar),Global Horizontal Radiation (W/m2),Direct Normal Radiation (W/m2),"
       "Diffuse Horizontal Radiation (W/m2),Wind Direction (degrees),Wind Speed (m/s)\n"
       "2018,1,1,0,2.04,1.21,94.38,998.7000,0.00,-0.00,0.00,257,0.7\n"
       "2018,1,2,0,-999,1.31,95.45,998.0000,0.00,-0.00,0.00,258,0.8\n",
       {"45.000000    site latitude (line 1 of 'raw.txt': the EPW LOCATION's latitude)",
        "250          site elevation (line 1 of 'raw.txt': the EPW LOCATION's elevation)",
        "0            time offset between local time and Greenwich Mean Time (set by --set)"}},
      {"NSRDB",
       "Source,Location ID,City,State,Country,Latitude,Longitude,Time Zone,Elevation,Local Time Zone\n"
       "NSRDB,401182,-,-,-,40.53,-108.54,-7,2168,-7\n"
       "Year,Month,Day,Hour,Minute,Temperature,Dew Point,GHI,Relative Humidity,Pressure,Wind Speed\n"
       "2023,1,1,0,0,-1.2,-1.2,0,100,780,3\n2023,1,1,0,30,-1.1,-1.1,0,100,780,3.1\n",
       {"--set", "12=10,m"},
       "year,day,hour,minute,Temperature,Dew Point,GHI,Relative Humidity,Pressure,Wind Speed\n"
       "2023,1,0,0,-1.2,-1.2,0,100,780,3\n2023,1,0,30,-1.1,-1.1,0,100,780,3.1\n",
       {"40.53        site latitude (line 2 of 'raw.txt': the NSRDB metadata's Latitude)",
        "-108.54      site longitude (line 2 of 'raw.txt': the NSRDB metadata's Longitude)",
        "2168         site elevation (line 2 of 'raw.txt': the NSRDB metadata's Elevation)",
        "-7           time offset between local time and Greenwich Mean Time (line 2 of 'raw.txt': the NSRDB "
        "metadata's Time Zone)"}},
      {"SOLRAD",
       " Albuquerque\n   35.03796 -106.62211 1617 -7  version 1\n"
       " 2019  56  2 25  0  0  0.000  79.30   104.5 0    60.5 0    97.8 0     5.9 0    43.6 0     0.382     "
       "2.280     0.431     0.066\n"
       " 2019  56  2 25  0  1  0.017  79.49   102.6 0    59.7 0    96.2 0     5.7 0    43.6 0     0.764     "
       "1.800     0.431     0.063\n",
       {"--set", "12=2,m"},
       "year,day,hour,minute,Global radiation (W/m2),Direct normal radiation (W/m2),Diffuse radiation (W/m2)\n"
       "2019,56,0,0,104.5,60.5,97.8\n2019,56,0,1,102.6,59.7,96.2\n",
       {"35.03796     site latitude (line 2 of 'raw.txt': the SOLRAD site's latitude)",
        "0            time offset between local time and Greenwich Mean Time (SOLRAD rows are in UTC, whatever "
        "zone line 2 of 'raw.txt' gives the site (-7))"}},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.format);
    Written written = write_met(c.raw, c.sets);
    ASSERT_EQ(written.status, kAnswersOk) << written.err;
    EXPECT_EQ(written.met, c.met);
    EXPECT_NE(written.answers.find("read as " + c.format), std::string::npos) << written.answers;
    for (const std::string& line : c.answers) {
      EXPECT_NE(written.answers.find(line), std::string::npos) << line << "\n" << written.answers;
    }
    expect_clean_check(written);
  }
}

// AmeriFlux, from the network's published layout: the variable codes
// become names with their documented units (PA in kPa, written in mbar with
// its digits: 101.325 kPa is 1013.25 mbar), suffixes aside; TIMESTAMP_START
// gives the stamps; P, NEE and TIMESTAMP_END name no parameter.
TEST(RawFormats, AmerifluxCodes) {
  const std::string raw =
      "TIMESTAMP_START,TIMESTAMP_END,TA_F,PA_F,SW_IN_1_1_1,WS,P,NEE\n"
      "201901010000,201901010030,-2.5,101.325,0,3.2,0,1.5\n"
      "201901010030,201901010100,-2.7,-9999,0,2.9,0.2,1.4\n"
      "201901010100,201901010130,-2.9,101.2,0,3.1,0,-9999\n";
  Written written = write_met(raw, {"--set", "3=38.4", "--set", "4=-120.9", "--set", "5=130,m", "--set", "6=-8",
                                    "--set", "12=4,m"});
  ASSERT_EQ(written.status, kAnswersOk) << written.err;
  EXPECT_EQ(written.met,
            "year,day,hour,minute,Air temperature (C),Air pressure (mbar),Global shortwave (W/m2),Wind speed (m/s)\n"
            "2019,1,0,0,-2.5,1013.25,0,3.2\n"
            "2019,1,0,30,-2.7,-999,0,2.9\n"
            "2019,1,1,0,-2.9,1012,0,3.1\n");
  EXPECT_NE(written.answers.find("read as AmeriFlux; columns named by their codes: 'TA_F' as 'Air temperature (C)', "
                                 "'PA_F' as 'Air pressure (kPa)', 'SW_IN_1_1_1' as 'Global shortwave (W/m2)', 'WS' "
                                 "as 'Wind speed (m/s)'"),
            std::string::npos)
      << written.answers;
  expect_clean_check(written);
}

// Titusville's USCRN file: a run of 1,620 blanks in its second row, a
// version field that is no version, and a gap from 12:00 to 13:05. The
// gap is the data's: no error, and the step declared is the 5 minutes of
// the station, the shorter of two steps seen as often.
TEST(RawFormats, UscrnWithABrokenRowAndAGap) {
  const std::string raw =
      "92821 20200706 1200 20200706 0700      3  -80.69   28.62    24.9     0.0 -99999 0    25.5 C 0    93 0 "
      "-99.000 -9999.0   990 0   1.57 0\n" +
      std::string(1620, ' ') +
      "92821 20200706 1305 20200706 0805 2.623 -80.69 28.62 26.8 0.0 409 0 30.0 C 0 87 0 -99.000 -9999.0 988 0 "
      "1.44 0\n"
      "92821 20200706 1310 20200706 0810  2.623  -80.69   28.62    26.9     0.0    430 0    30.2 C 0    87 0 "
      "-99.000 -9999.0   989 0   1.64 0\n";
  Written written = write_met(raw, {"--set", "5=10,m", "--set", "12=1.5,m"});
  ASSERT_EQ(written.status, kAnswersOk) << written.err;
  // 6 July 2020 is day 188 of a leap year.
  EXPECT_EQ(written.met,
            "year,day,hour,minute,AIR_TEMPERATURE (C),GLOBAL_SOLAR_RADIATION (W/m2),RELATIVE_HUMIDITY (%),"
            "WIND_1_5 (m/s)\n"
            "2020,188,12,0,24.9,-999,93,1.57\n"
            "2020,188,13,5,26.8,409,87,1.44\n"
            "2020,188,13,10,26.9,430,87,1.64\n");
  EXPECT_NE(written.answers.find("\n5            data time step"), std::string::npos) << written.answers;
  test::MemoryFileSystem files;
  ASSERT_EQ(test::run_with(files, written.answers).status, 0);
  check::CheckReport report = test::check_texts(files.bytes("site.mta"), written.met);
  for (const check::Finding& finding : report.findings.entries()) {
    EXPECT_NE(finding.severity, check::Severity::kError) << test::describe(finding);
  }
}

}  // namespace
}  // namespace mkmta::answers
