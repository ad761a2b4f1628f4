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

}  // namespace
}  // namespace mkmta::answers
