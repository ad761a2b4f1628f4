// Daily means of shortwave radiation against the top of the atmosphere, on
// the daily Greensboro fixture (June 1989, daily means of global, direct
// and diffuse shortwave in columns 3, 4 and 5, rows on lines 3 to 32 for
// days 152 to 181; 36.10 N), each case with one fault seeded into its meta
// or met file.
//
// The top-of-atmosphere daily mean H0 = (Sa/pi)(ws sin(lat) sin(decl) +
// cos(lat) cos(decl) sin(ws)), worked out by hand with the NOAA series for
// the declination and Sa = 1361 (r0/r)^2: at 36.10 N it is 474.8 W/m2 on
// day 152 and 480.7 on day 172; at 36.10 S 184.7 on day 151, 183.6 on
// day 152, falling to 172.0 near the solstice. The fixture's global means
// lie between 144.1 and 331.2.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/check_texts.h"
#include "support/temp_dir.h"

namespace mkmta::check {
namespace {

using test::replaced_in;

// The met file with field `column` (from 1) of data row `line` (a line
// number; 0: every data row) passed through `change`.
std::string with_field(const std::string& met, int column, int line,
                       const std::function<std::string(const std::string&)>& change) {
  std::istringstream lines(met);
  std::string out, text;
  for (int number = 1; std::getline(lines, text); ++number) {
    if (number > 2 && (line == 0 || number == line)) {
      std::istringstream fields(text);
      std::string field, row;
      for (int index = 1; fields >> field; ++index) {
        row += (index > 1 ? " " : "") + (index == column ? change(field) : field);
      }
      text = row;
    }
    out += text + "\n";
  }
  return out;
}

std::string as_is(std::string text) { return text; }

struct Expected {
  Severity severity;
  Cause cause;
  std::int64_t first_line;
  std::int64_t count;
  int met_column;
  std::string part;  // a piece of the message
};

struct Case {
  std::string name;
  std::function<std::string(std::string)> meta_fault;
  std::function<std::string(std::string)> met_fault;
  std::vector<Expected> findings;  // the sun-daily-toa findings, in order
};

TEST(SunDailyChecks, GreensboroWithOneFault) {
  const std::string daily_meta = test::fixture("real/greensboro_daily.mta");
  const std::string daily_met = test::fixture("real/greensboro_daily.met");
  const std::vector<Case> cases = {
      {"as it is", as_is, as_is, {}},
      // Daily totals in Wh/m2 (24 times the mean) declared as W/m2: every
      // global value, 24 x 144.1 = 3458 at the least, is above H0 (at most
      // 480.7) in either hemisphere. The first, 24 x 322.7 = 7744.8 on day
      // 152, is judged against the highest H0 of days 151 to 153, 475.4.
      {"global as Wh/m2 a day", as_is,
       [](std::string met) {
         return with_field(met, 3, 0, [](const std::string& field) {
           return std::to_string(std::stod(field) * 24);
         });
       },
       {{Severity::kError, Cause::kDescription, 3, 30, 3, "30 of 30 values above the top of the atmosphere's daily mean for the latitude and day, the first 7744.8 W/m2 against 475.4 W/m2: the units or the column are likely wrong"}}},
      // An hourly noon value pasted for two days' means: 912 on day 161
      // (line 12) and 877 on day 170 (line 21), both above H0 (479.4 at
      // most on days 160 to 162) and below the flat hard limit of 1600.
      {"two spiked days", as_is,
       [](std::string met) {
         met = with_field(met, 3, 12, [](const std::string&) { return std::string("912.0"); });
         return with_field(met, 3, 21, [](const std::string&) { return std::string("877.0"); });
       },
       {{Severity::kWarning, Cause::kData, 12, 2, 3, "2 values above the top of the atmosphere's daily mean for the latitude and day, the first 912 W/m2 against 479.4 W/m2"}}},
      // The latitude's sign flipped: in June 36.10 S sees H0 of 172.0 to
      // 184.7 W/m2. With the day before and after and 1 % + 3 W/m2 of room,
      // the first day's bound is 1.01 x 184.7 (day 151) + 3 = 189.5, which
      // 322.7 on line 3 exceeds; 26
      // of the 30 global means do, all but 169.2 (day 157), 170.0 (160),
      // 144.1 (167) and 152.3 (171). The direct means (at most 351.6)
      // stay below the sun-facing bound (Sa times the daylight fraction,
      // 523 or more) and the diffuse (at most 140.5) below H0. At 36.10 N
      // none would be above: the message says so.
      {"latitude's sign flipped",
       [](std::string meta) {
         return replaced_in(meta, "EDCS_AC_SPATIAL_GEODETIC_LATITUDE", " 36.10", "-36.10");
       },
       as_is, {{Severity::kError, Cause::kDescription, 3, 26, 3, "26 of 30 values above the top of the atmosphere's daily mean for the latitude and day, the first 322.7 W/m2 against 184.7 W/m2: with the latitude's sign reversed none would be: is the latitude -36.1 really 36.1?"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckReport report = test::check_texts(c.meta_fault(daily_meta), c.met_fault(daily_met));
    std::vector<const Finding*> found;
    for (const Finding& finding : report.findings.entries()) {
      if (finding.code == "sun-daily-toa") found.push_back(&finding);
    }
    ASSERT_EQ(found.size(), c.findings.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      const Finding& finding = *found[i];
      const Expected& expected = c.findings[i];
      SCOPED_TRACE(finding.message);
      EXPECT_EQ(finding.severity, expected.severity);
      EXPECT_EQ(finding.cause, expected.cause);
      EXPECT_EQ(finding.source, Source::kMet);
      EXPECT_EQ(finding.line, expected.first_line);
      EXPECT_EQ(finding.first_line, expected.first_line);
      EXPECT_EQ(finding.count, expected.count);
      EXPECT_EQ(finding.met_column, expected.met_column);
      EXPECT_EQ(finding.keyword, "RADIATION_SOLAR_GLOBAL");
      EXPECT_NE(finding.message.find(expected.part), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace mkmta::check
