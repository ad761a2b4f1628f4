// Shortwave radiation against the sun, on the Greensboro fixture (June
// 1989, hourly, hour-ending local standard time, UTC-5, 36.10 N -79.95;
// global, direct and diffuse shortwave in columns 4, 5 and 6), each case
// with one fault seeded into its meta or met file.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/check_texts.h"
#include "support/temp_dir.h"

namespace mkmta::check {
namespace {

using test::ExpectedFinding;
using test::replaced_in;

constexpr Severity kError = Severity::kError;
constexpr Severity kWarning = Severity::kWarning;
constexpr Source kMeta = Source::kMeta;
constexpr Source kMet = Source::kMet;

// The met file with column `column` (from 1) of every data row multiplied
// by `factor`; the columns are separated by blanks.
std::string column_times(const std::string& met, int column, double factor) {
  std::istringstream lines(met);
  std::string out, line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (number > 2) {
      std::istringstream fields(line);
      std::string field, row;
      for (int index = 1; fields >> field; ++index) {
        if (index == column) field = std::to_string(static_cast<int>(std::stod(field) * factor));
        row += (index > 1 ? " " : "") + field;
      }
      line = row;
    }
    out += line + "\n";
  }
  return out;
}

struct Case {
  std::string name;
  std::function<std::string(std::string)> meta_fault;
  std::function<std::string(std::string)> met_fault;
  std::vector<ExpectedFinding> findings;
};

std::string as_is(std::string text) { return text; }

TEST(SunChecks, GreensboroWithOneFault) {
  const std::string greensboro_meta = test::fixture("real/greensboro.mta");
  const std::string greensboro_met = test::fixture("real/greensboro.met");
  const std::vector<Case> cases = {
      {"as it is", as_is, as_is, {}},
      // Stamps 3 h behind the declared clock: the sun worked out for stamp
      // L is the real sun at L + 3 (over the hour either side, L + 2 to
      // L + 4). At 16 h (line 18) it is at most at 18 h's height (cos
      // zenith 0.28, global limit 530 W/m2 against 685); at 17 h (line
      // 19) at 19 h's (0.09, diffuse limit 115 against 123); at 18 h
      // (line 20) it is down (below -5 degrees from 20 h on).
      {"time offset -8 declared for -5",
       [](std::string meta) { return replaced_in(meta, "GMT-LOCAL_TIME", "-5.0", "-8.0"); }, as_is,
       {{kWarning, kMeta, 6,
         "shortwave radiation peaks 3 h later than the sun at this longitude and time offset: is "
         "the time offset -8 really -5, the longitude's sign reversed, or are the time stamps UTC?"},
        {kError, kMet, 18, "column 4 (RADIATION_SOLAR_GLOBAL): 73 values above the physically possible shortwave for the sun's height, the first 685 W/m2"},
        {kWarning, kMet, 90, "column 4 (RADIATION_SOLAR_GLOBAL): 23 values above the extremely rare shortwave"},
        {kWarning, kMet, 21, "column 4 (RADIATION_SOLAR_GLOBAL): 31 values above 20 W/m2 with the sun down, the first 92 W/m2"},
        {kWarning, kMet, 260, "column 5 (EDCS_AC_RADIATION_SOLAR_DIRECT): 15 values above the extremely rare shortwave"},
        {kWarning, kMet, 20, "column 5 (EDCS_AC_RADIATION_SOLAR_DIRECT): 32 values above 20 W/m2 with the sun down, the first 494 W/m2"},
        {kError, kMet, 19, "column 6 (EDCS_AC_RADIATION_SOLAR_DIFFUSED): 80 values above the physically possible shortwave for the sun's height, the first 123 W/m2"},
        {kWarning, kMet, 187, "column 6 (EDCS_AC_RADIATION_SOLAR_DIFFUSED): 10 values above the extremely rare shortwave"},
        {kWarning, kMet, 93, "column 6 (EDCS_AC_RADIATION_SOLAR_DIFFUSED): 9 values above 20 W/m2 with the sun down"}}},
      // Local stamps declared UTC: the sun worked out for stamp L is the
      // real sun at L - 5. Down until 8 h (line 8: 35, 92, 26 W/m2), near
      // the horizon at 9 h (line 9: global 181 above the 100 allowed, the
      // diffuse 64 above 50), at 8 h's height at noon (line 14: 916 above
      // the rare limit of 810).
      {"local stamps declared UTC",
       [](std::string meta) { return replaced_in(meta, "GMT-LOCAL_TIME", "-5.0", " 0.0"); }, as_is,
       {{kWarning, kMeta, 6,
         "shortwave radiation peaks 5 h earlier than the sun at this longitude and time offset: is "
         "the time offset 0 really -5, the longitude's sign reversed, or are the time stamps UTC?"},
        {kError, kMet, 9, "column 4 (RADIATION_SOLAR_GLOBAL): 120 values above the physically possible shortwave for the sun's height, the first 181 W/m2"},
        {kWarning, kMet, 14, "column 4 (RADIATION_SOLAR_GLOBAL): 25 values above the extremely rare shortwave for the sun's height, the first 916 W/m2"},
        {kWarning, kMet, 8, "column 4 (RADIATION_SOLAR_GLOBAL): 34 values above 20 W/m2 with the sun down, the first 35 W/m2"},
        {kWarning, kMet, 11, "column 5 (EDCS_AC_RADIATION_SOLAR_DIRECT): 23 values above the extremely rare shortwave for the sun's height, the first 739 W/m2"},
        {kWarning, kMet, 8, "column 5 (EDCS_AC_RADIATION_SOLAR_DIRECT): 56 values above 20 W/m2 with the sun down, the first 92 W/m2"},
        {kError, kMet, 9, "column 6 (EDCS_AC_RADIATION_SOLAR_DIFFUSED): 111 values above the physically possible shortwave for the sun's height, the first 64 W/m2"},
        {kWarning, kMet, 36, "column 6 (EDCS_AC_RADIATION_SOLAR_DIFFUSED): 14 values above the extremely rare shortwave"},
        {kWarning, kMet, 8, "column 6 (EDCS_AC_RADIATION_SOLAR_DIFFUSED): 22 values above 20 W/m2 with the sun down, the first 26 W/m2"}}},
      // The longitude's sign flipped: the sun worked out for stamp L is
      // the real sun at L + 10 h 40 min, so the radiation peaks 10.5 h
      // later (10 h 40 min to the nearest half hour); the meta file alone
      // already shows the sign disagreeing with the offset. At 9 h (line
      // 11) the sun is at most at 19 h 20 min solar time's height: 588
      // W/m2 global against 314 possible; at 10 h (line 12) at most just
      // below the horizon: direct 797 above the rare 10 W/m2, diffuse 142
      // above the possible 50; at 11 h (line 13) it is down.
      {"longitude sign flipped",
       [](std::string meta) {
         return replaced_in(meta, "EDCS_AC_SPATIAL_GEODETIC_LONGITUDE", "-79.95", " 79.95");
       },
       as_is,
       // The daily cycle judges the clock and the longitude: the meta file's
       // own sign check, which would also warn here, gives way to it.
       {{kWarning, kMeta, 6,
         "shortwave radiation peaks 10.5 h later than the sun at this longitude and time offset: "
         "is the time offset -5 really 5.5, the longitude's sign reversed, or are the time stamps UTC?"},
        {kError, kMet, 11, "column 4 (RADIATION_SOLAR_GLOBAL): 273 values above the physically possible shortwave for the sun's height, the first 588 W/m2"},
        {kWarning, kMet, 107, "column 4 (RADIATION_SOLAR_GLOBAL): 15 values above the extremely rare shortwave"},
        {kWarning, kMet, 12, "column 5 (EDCS_AC_RADIATION_SOLAR_DIRECT): 43 values above the extremely rare shortwave for the sun's height, the first 797 W/m2"},
        {kWarning, kMet, 13, "column 5 (EDCS_AC_RADIATION_SOLAR_DIRECT): 163 values above 20 W/m2 with the sun down, the first 833 W/m2"},
        {kError, kMet, 12, "column 6 (EDCS_AC_RADIATION_SOLAR_DIFFUSED): 262 values above the physically possible shortwave for the sun's height, the first 142 W/m2"},
        {kWarning, kMet, 20, "column 6 (EDCS_AC_RADIATION_SOLAR_DIFFUSED): 26 values above the extremely rare shortwave for the sun's height, the first 100 W/m2"}}},
      // A units slip: the first hour the sun is up, 181 W/m2 read as 1810,
      // is beyond the fixed span and the limit for the sun's height (1050
      // W/m2 with the sun of 8 h); 14 W/m2 at 20 h of 2 June read as 140 is
      // above the rare limit for the sun of 19 h (cos zenith 0.09: 132).
      {"global shortwave ten times too large", as_is,
       [](std::string met) { return column_times(met, 4, 10); },
       {{kError, kMet, 9, "column 4"},
        {kError, kMet, 9, "column 4 (RADIATION_SOLAR_GLOBAL): "},
        {kWarning, kMet, 46, "column 4 (RADIATION_SOLAR_GLOBAL): 29 values above the extremely rare shortwave for the sun's height, the first 140 W/m2"}}},
      // Air temperatures read as global shortwave: 21.7 at 1 h, in the
      // dark; their daily cycle runs behind the sun by more than a half hour.
      {"global shortwave declared at the temperature's column",
       [](std::string meta) {
         return replaced_in(meta, "RADIATION_SOLAR_GLOBAL", "   4     EDCS_UNITS_WATTS",
                            "   7     EDCS_UNITS_WATTS");
       },
       as_is,
       {{kWarning, kMeta, 6, "shortwave radiation peaks 1.5 h later than the sun"},
        {kError, kMeta, 47, "column 7 is also assigned to EDCS_AC_AIR_TEMPERATURE"},
        {kWarning, kMeta, 47, "column 7 is named 'TEMP_C' but the meta file assigns it to RADIATION_SOLAR_GLOBAL"},
        {kWarning, kMet, 3, "column 7 (RADIATION_SOLAR_GLOBAL): "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::expect_findings(test::check_texts(c.meta_fault(greensboro_meta), c.met_fault(greensboro_met)), c.findings);
  }
}

}  // namespace
}  // namespace mkmta::check
