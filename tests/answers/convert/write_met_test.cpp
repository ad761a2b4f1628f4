// mkmta-answers --from-met RAW --write-met MET in process: a Campbell
// Scientific TOA5 file, written from the maker's published layout, becomes
// the met file worked out by hand, and the answers that mkmta turns into a
// meta file that checks without a finding about the description; what is
// refused leaves MET unwritten.

#include "answers/convert/write_met.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "answers/answers_command.h"
#include "support/file_readers.h"
#include "support/check_texts.h"
#include "support/harness.h"
#include "support/memory_files.h"

namespace mkmta::answers {
namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
  std::map<std::string, std::string> written;
};

Result run(std::vector<std::string> arguments, const std::map<std::string, std::string>& files) {
  std::ostringstream out, err;
  Result result;
  FileReader reader = test::reader_of(files);
  FileWriter writer = [&result](const std::string& path, std::string_view bytes) {
    if (path.starts_with("full/")) throw UnwritableFile("cannot write '" + path + "': No space left on device");
    result.written[path] = std::string(bytes);
  };
  result.status = run_answers(arguments, out, err, reader, reader, writer);
  result.out = out.str();
  result.err = err.str();
  return result;
}

// Four header lines of quoted fields (environment, names, units,
// processing), quoted stamps, "NAN" for a missing value.
const std::string kToa5 =
    "\"TOA5\",\"Station\",\"CR1000\",\"1234\",\"CR1000.Std.32\",\"CPU:met.CR1\",\"5678\",\"Hourly\"\r\n"
    "\"TIMESTAMP\",\"RECORD\",\"AirTC\",\"RH\",\"WS_ms_Avg\",\"WindDir\",\"BP_mbar_Avg\",\"Rain_mm_Tot\"\r\n"
    "\"TS\",\"RN\",\"Deg C\",\"%\",\"meters/second\",\"degrees\",\"mbar\",\"mm\"\r\n"
    "\"\",\"\",\"Smp\",\"Smp\",\"Avg\",\"Smp\",\"Avg\",\"Tot\"\r\n"
    "\"2014-04-11 00:00:00\",0,13.27,45.1,2.31,180,1012.3,0\r\n"
    "\"2014-04-11 01:00:00\",1,12.9,\"NAN\",2.0,185,1012.1,0.2\r\n"
    "\"2014-04-11 02:00:00\",2,12.5,47.8,1.8,190,1011.9,0\r\n";

const std::vector<std::string> kSite = {"--set", "3=32.2", "--set", "4=-110.9", "--set", "5=786,m",
                                        "--set", "6=-7",   "--set", "12=2,m"};

std::vector<std::string> with_site(std::vector<std::string> arguments) {
  arguments.insert(arguments.end(), kSite.begin(), kSite.end());
  return arguments;
}

TEST(WriteMet, ATOA5FileBecomesAMetFileOfNumbers) {
  Result result = run(with_site({"--from-met", "logger.dat", "--write-met", "site.met"}), {{"logger.dat", kToa5}});
  ASSERT_EQ(result.status, kAnswersOk) << result.err;
  EXPECT_EQ(result.err, "");
  // 11 April is day 101; RECORD and the rain total name no parameter, so
  // they are not written; "NAN" is the one missing flag. A name without
  // units takes those of the units line ("Deg C", "%", "degrees"), where
  // it still names its parameter with them ("meters/second" names none).
  EXPECT_EQ(result.written["site.met"],
            "year,day,hour,minute,AirTC (Deg C),RH (%),WS_ms_Avg,WindDir (degrees),BP_mbar_Avg\n"
            "2014,101,0,0,13.27,45.1,2.31,180,1012.3\n"
            "2014,101,1,0,12.9,-999,2.0,185,1012.1\n"
            "2014,101,2,0,12.5,47.8,1.8,190,1011.9\n");
  EXPECT_NE(result.out.find("from 'logger.dat': read as TOA5; time from column 1 'TIMESTAMP' ('2014-04-11 00:00:00')"),
            std::string::npos)
      << result.out;

  // mkmta writes the meta file, which describes MET without a finding
  // about the description.
  test::MemoryFileSystem files;
  test::RunResult mkmta = test::run_with(files, result.out);
  ASSERT_EQ(mkmta.status, 0) << mkmta.err << "\n" << result.out;
  check::CheckReport report = test::check_texts(files.bytes("site.mta"), result.written["site.met"]);
  for (const check::Finding& finding : report.findings.entries()) {
    EXPECT_NE(finding.cause, check::Cause::kDescription) << test::describe(finding);
    EXPECT_NE(finding.severity, check::Severity::kError) << test::describe(finding);
  }
}

TEST(WriteMet, KeepColumnsWritesTheOthersToo) {
  Result result =
      run(with_site({"--from-met", "logger.dat", "--write-met", "site.met", "--keep-columns"}), {{"logger.dat", kToa5}});
  ASSERT_EQ(result.status, kAnswersOk) << result.err;
  EXPECT_EQ(result.written["site.met"].substr(0, result.written["site.met"].find('\n')),
            "year,day,hour,minute,RECORD,AirTC (Deg C),RH (%),WS_ms_Avg,WindDir (degrees),BP_mbar_Avg,"
            "Rain_mm_Tot (mm)");
}

// Units a line does not take, stated in a name's brackets, are converted
// and the name states the units written: Pa to mbar and m to km keep the
// digits (99870 Pa is 998.70 mbar), mph to m/s takes one significant
// digit more than the value had (10 mph is 4.4704 m/s: 4.47), and 0 stays 0.
TEST(WriteMet, UnitsTheQuestionsDoNotOfferAreConverted) {
  const std::string raw =
      "time,Pressure (Pa),Visibility (m),Wind speed (mph)\n"
      "2019-07-01T00:00Z,99870,16100,10\n"
      "2019-07-01T01:00Z,101325,500,7.5\n"
      "2019-07-01T02:00Z,NA,5,0\n";
  Result result = run(with_site({"--from-met", "raw.csv", "--write-met", "site.met"}), {{"raw.csv", raw}});
  ASSERT_EQ(result.status, kAnswersOk) << result.err;
  EXPECT_EQ(result.written["site.met"],
            "year,day,hour,minute,Pressure (mbar),Visibility (km),Wind speed (m/s)\n"
            "2019,182,0,0,998.70,16.100,4.47\n"
            "2019,182,1,0,1013.25,0.500,3.35\n"
            "2019,182,2,0,-999,0.005,0\n");
  EXPECT_NE(result.out.find("column 2 'Pressure (Pa)' from Pa to mbar: divide by 100"), std::string::npos) << result.out;
}

// A trace ("T", as the NWS writes a trace of snow) is written as 0, and
// the note counts them.
TEST(WriteMet, ATraceIsZero) {
  const std::string raw = "Date,Snow Depth (cm)\n2019-01-01,T\n2019-01-02,2\n2019-01-03,T\n";
  Result result = run(with_site({"--from-met", "raw.csv", "--write-met", "site.met"}), {{"raw.csv", raw}});
  ASSERT_EQ(result.status, kAnswersOk) << result.err;
  EXPECT_EQ(result.written["site.met"],
            "year,day,hour,minute,Snow Depth (cm)\n2019,1,0,0,0\n2019,2,0,0,2\n2019,3,0,0,0\n");
  EXPECT_NE(result.out.find("column 2 'Snow Depth (cm)': 2 traces ('T') written as 0"), std::string::npos) << result.out;
}

struct RefusalCase {
  std::string what;
  std::vector<std::string> arguments;
  std::map<std::string, std::string> files;
  int status;
  std::string message;
};

TEST(WriteMet, RefusedWithNothingWritten) {
  const RefusalCase cases[] = {
      {"MET names RAW", {"--from-met", "logger.dat", "--write-met", "logger.dat"}, {{"logger.dat", kToa5}},
       kAnswersUsage, "--write-met 'logger.dat' names the file --from-met reads"},
      {"no time stamp", {"--from-met", "a.csv", "--write-met", "a.met"}, {{"a.csv", "a,b\n1,2\n3,4\n"}},
       kAnswersRefused, "refused: no time stamp found"},
      {"an empty file", {"--from-met", "a.csv", "--write-met", "a.met"}, {{"a.csv", ""}}, kAnswersRefused,
       "refused: the file is empty"},
      {"fields run together", {"--from-met", "a.txt", "--write-met", "a.met"},
       {{"a.txt", "date temp pres\n2019-01-01 1.5 1000.0\n2019-01-02 -9999.9-9999.9 1001.0\n"}}, kAnswersRefused,
       "refused: line 3, column 2: '-9999.9-9999.9' is two numbers run together: is the file fixed width?"},
      {"fields run together, a field fewer", {"--from-met", "a.txt", "--write-met", "a.met"},
       {{"a.txt", "date temp pres\n2019-01-01 1.5 1000.0\n2019-01-02 -9999.9-9999.9\n2019-01-03 1.7 1002.0\n"}},
       kAnswersRefused, "refused: line 3: '-9999.9-9999.9' is two numbers run together"},
      {"MET cannot be written", {"--from-met", "logger.dat", "--write-met", "full/site.met"},
       {{"logger.dat", kToa5}}, kAnswersUsage, "cannot write 'full/site.met': No space left on device"},
      {"--write-met without --from-met", {"--write-met", "a.met", "site.mta"}, {}, kAnswersUsage,
       "--write-met goes with --from-met DATA"},
      {"--keep-columns without --write-met", {"--from-met", "a.csv", "--keep-columns"}, {}, kAnswersUsage,
       "--keep-columns goes with --write-met MET"},
  };
  for (const RefusalCase& c : cases) {
    Result result = run(c.arguments, c.files);
    EXPECT_EQ(result.status, c.status) << c.what << ": " << result.err;
    EXPECT_EQ(result.out, "") << c.what;
    EXPECT_TRUE(result.written.empty()) << c.what;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.what << ": " << result.err;
  }
}

// Without --write-met, a file whose day is the day of the month is refused,
// where a draft once took it for the day of the year.
TEST(WriteMet, AMonthColumnIsRefusedByThePlainDraft) {
  Result result = run({"--from-met", "psm.csv"}, {{"psm.csv", "Year,Month,Day,Hour,GHI\n2023,1,31,0,0\n2023,2,1,0,0\n"}});
  EXPECT_EQ(result.status, kAnswersRefused);
  EXPECT_NE(result.err.find("column 2 'Month' holds the month, so the day is the day of the month, and a meta "
                            "file's time is the day of the year: --write-met MET writes a copy"),
            std::string::npos)
      << result.err;
}

// A plain draft of a file whose dates are numbers (USCRN's yyyymmdd) is
// refused, naming the first and the column.
TEST(WriteMet, ADateWrittenAsANumberIsRefusedByThePlainDraft) {
  Result result = run({"--from-met", "crn.txt"}, {{"crn.txt", "53131 20190101 1610 3.3\n53131 20190101 1615 3.4\n"}});
  EXPECT_EQ(result.status, kAnswersRefused);
  EXPECT_NE(result.err.find("refused: 20190101 in column 2 is a date written as a number, and a meta file's time "
                            "is year, day of the year, hour and minute: --write-met MET writes a copy"),
            std::string::npos)
      << result.err;
}

}  // namespace
}  // namespace mkmta::answers
