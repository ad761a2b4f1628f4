// The README's awk recipe that writes year, day of the year, hour and
// minute in place of a date and time, run as the README says on dates
// worked out by hand: leap years (2000 and 1988 are, 2100 is not), an
// hour written 24:00, dates with and without a time.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <string>

#include "support/launch.h"
#include "support/readme_blocks.h"
#include "support/temp_dir.h"

namespace mkmta {
namespace {

using test::read_file;
using test::write_file;

// The awk program of the README's section on dates.
std::string recipe() { return test::readme_block("### Met files whose time is a date", "awk"); }

TEST(DateRecipe, WritesYearDayHourAndMinute) {
  struct Case {
    const char* what;
    int header, datetime;
    std::string in, out;
  } cases[] = {
      {"TMY3: date and time in two fields, hour-ending", 2, 2,
       "Greensboro\nDate (MM/DD/YYYY),Time (HH:MM),GHI (W/m^2)\n"
       "01/01/1988,01:00,0\n02/29/1988,24:00,5\n03/01/1988,01:00,0\n12/31/1989,13:00,700\n",
       "Greensboro\nyear,day,hour,minute,GHI (W/m^2)\n"
       "1988,1,1,0,0\n1988,60,24,0,5\n1988,61,1,0,0\n1989,365,13,0,700\n"},
      {"ISO dates, alone and with a time", 1, 1,
       "time,t\n2012-01-01,5\n2012-03-01T13:30,6.5\n2100-03-01 00:15:00,7\n2000-12-31T23:59,8\n",
       "year,day,hour,minute,t\n2012,1,0,0,5\n2012,61,13,30,6.5\n2100,60,0,15,7\n2000,366,23,59,8\n"},
  };
  test::TempDir dir;
  write_file(dir.file("doy.awk"), recipe());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(dir.file("in.csv"), c.in);
    test::Launch how{.folder = dir.path(),
                     .arguments = {"-F,", "-v", "OFS=,", "-v", "header=" + std::to_string(c.header),
                                   "-v", "datetime=" + std::to_string(c.datetime), "-f", "doy.awk", "in.csv"},
                     .out_path = dir.file("out.csv"),
                     .err_path = dir.file("err"),
                     .binary = "/usr/bin/awk"};
    int status = test::wait_status(test::start(how).pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << read_file(dir.file("err"));
    EXPECT_EQ(read_file(dir.file("out.csv")), c.out);
  }
}

}  // namespace
}  // namespace mkmta
