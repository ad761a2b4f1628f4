// Dates and clock times as station files write them: every form read, with
// its year, day of the year, hour and minute worked out by hand, and the
// texts that are no date or time refused.

#include "met/time/written_time.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace mkmta::met {
namespace {

constexpr DayOrder kMonth = DayOrder::kMonthFirst;
constexpr DayOrder kDay = DayOrder::kDayFirst;

// "yyyy doy hh:mm:ss", "-" for a part not written, then the zone if any.
std::string text(const std::optional<WrittenTime>& t) {
  if (!t) return "refused";
  std::string out = t->has_date ? std::to_string(t->year) + " " + std::to_string(day_of_year(t->year, t->month, t->day))
                                : "- -";
  if (t->has_clock) {
    out += " " + std::to_string(t->hour) + ":" + (t->minute < 10 ? "0" : "") + std::to_string(t->minute);
    if (t->second != 0) out += ":" + std::to_string(t->second).substr(0, 4);
  } else {
    out += " -";
  }
  if (t->zone_minutes) out += " zone " + std::to_string(*t->zone_minutes);
  return out;
}

struct ShapeCase {
  std::string written;
  DayOrder order;
  std::string read;
};

TEST(WrittenTime, EveryShapeOfDateAndTime) {
  const ShapeCase cases[] = {
      // ISO 8601: 11 April is day 31 + 28 + 31 + 11 = 101.
      {"2014-04-11", kMonth, "2014 101 -"},
      {"2014-04-11T13:30", kMonth, "2014 101 13:30"},
      {"2014-04-11 00:00:00", kMonth, "2014 101 0:00"},  // TOA5's quoted stamp, unquoted
      {"2016-02-29T23:59:59.5Z", kMonth, "2016 60 23:59:59.5 zone 0"},
      {"2019-07-01T12:00-07:00", kMonth, "2019 182 12:00 zone -420"},
      {"2019-07-01T12:00+0530", kMonth, "2019 182 12:00 zone 330"},
      {"2019-07-01T12:00+01", kMonth, "2019 182 12:00 zone 60"},
      {"2019/07/04", kDay, "2019 185 -"},  // year first: no order to settle
      // Month or day first, as the column settles it: 4 July, 7 April.
      {"07/04/2019", kMonth, "2019 185 -"},
      {"07/04/2019", kDay, "2019 97 -"},
      {"31.12.2020", kDay, "2020 366 -"},  // a leap year's last day
      {"01/01/1988 24:00", kMonth, "1988 1 24:00"},  // the end of 1 January, kept there
      {"1/5/2001 7:05", kMonth, "2001 5 7:05"},
      // Compact: USCRN, AmeriFlux, PVGIS.
      {"20190101", kMonth, "2019 1 -"},
      {"201912311330", kMonth, "2019 365 13:30"},
      {"20190101:1310", kMonth, "2019 1 13:10"},
      {"20190101133015", kMonth, "2019 1 13:30:15.0"},
      {"20200301", kMonth, "2020 61 -"},
      // A clock time alone, as the next field of a date.
      {"13:30", kMonth, "- - 13:30"},
      {"24:00", kMonth, "- - 24:00"},
      {"7:05:30", kMonth, "- - 7:05:30.0"},
      // No date or time.
      {"2015-02-29", kMonth, "refused"},
      {"13/01/2020", kMonth, "refused"},
      {"20190230", kMonth, "refused"},
      {"24:30", kMonth, "refused"},
      {"12:60", kMonth, "refused"},
      {"2019-07-01T", kMonth, "refused"},
      {"2019-07-01X", kMonth, "refused"},
      {"2019-07-01T12:00+15", kMonth, "refused"},
      {"20190101:13", kMonth, "refused"},
      {"2019", kMonth, "refused"},
      {"1330", kMonth, "refused"},
      {"07/04/19", kMonth, "refused"},
      {"", kMonth, "refused"},
  };
  for (const ShapeCase& c : cases) {
    EXPECT_EQ(text(read_written_time(c.written, c.order)), c.read) << c.written;
  }
}

TEST(WrittenTime, TheLeadingPairOfADateWithoutItsOrder) {
  ASSERT_TRUE(leading_pair("07/04/2019"));
  EXPECT_EQ(leading_pair("07/04/2019")->a, 7);
  EXPECT_EQ(leading_pair("07/04/2019")->b, 4);
  EXPECT_EQ(leading_pair("31.12.2020")->a, 31);
  EXPECT_FALSE(leading_pair("2019-07-01"));
  EXPECT_FALSE(leading_pair("2019/07/04"));
  EXPECT_FALSE(leading_pair("07/04"));
}

TEST(WrittenTime, DaysOfTheYear) {
  EXPECT_EQ(day_of_year(2019, 12, 31), 365);
  EXPECT_EQ(day_of_year(2000, 12, 31), 366);  // divisible by 400
  EXPECT_EQ(day_of_year(1900, 3, 1), 60);     // by 100: not a leap year
  EXPECT_EQ(day_of_year(1900, 2, 29), 0);
}

}  // namespace
}  // namespace mkmta::met
