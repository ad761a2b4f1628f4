// A row's time parts read from its values: each part from its field, the
// missing flag and a field that is not a number leaving a part absent, and
// of two fields for one part the later that holds a number.

#include "met/time/time_parts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace mkmta::met {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string text(const TimeParts& p) {
  auto part = [](bool present, double value) { return present ? std::to_string(static_cast<int>(value)) : "-"; };
  return part(p.year_present, p.year) + " " + part(p.day_present, p.day) + " " + part(p.hour_present, p.hour) +
         " " + part(p.minute_present, p.minute);
}

struct PartsCase {
  std::string what;
  std::vector<std::pair<int, TimePart>> fields;  // as added
  std::vector<double> row;                       // the values by field
  std::string parts;                             // year day hour minute, "-" when absent
};

TEST(TimeParts, EachPartFromItsField) {
  const double flag = -999;
  const PartsCase cases[] = {
      {"year, day, hour, minute", {{0, TimePart::kYear}, {1, TimePart::kDay}, {2, TimePart::kHour}, {3, TimePart::kMinute}},
       {2001, 32, 13, 30}, "2001 32 13 30"},
      {"in another order, with other columns", {{1, TimePart::kHour}, {3, TimePart::kDay}},
       {7, 13, 8, 32}, "- 32 13 -"},
      {"the flag and text are no part", {{0, TimePart::kYear}, {1, TimePart::kDay}, {2, TimePart::kHour}},
       {-999, kNaN, 0}, "- - 0 -"},
      {"columns that hold no part", {{0, TimePart::kNone}, {1, TimePart::kDay}}, {5, 200}, "- 200 - -"},
      // Two day columns: the later, unless it holds no number.
      {"two fields for the day", {{0, TimePart::kDay}, {1, TimePart::kDay}}, {10, 11}, "- 11 - -"},
      {"the later field empty", {{0, TimePart::kDay}, {1, TimePart::kDay}}, {10, kNaN}, "- 10 - -"},
      {"the later field the flag", {{0, TimePart::kDay}, {1, TimePart::kDay}, {2, TimePart::kHour}},
       {10, -999, 5}, "- 10 5 -"},
  };
  for (const PartsCase& c : cases) {
    TimePartFields fields(flag);
    for (const auto& [field, part] : c.fields) fields.add(field, part);
    // Index -1 holds a NaN, as the scan leaves before each row's values.
    std::vector<double> row = {kNaN};
    row.insert(row.end(), c.row.begin(), c.row.end());
    EXPECT_EQ(text(fields.read(row.data() + 1)), c.parts) << c.what;
  }
}

TEST(TimeParts, WithoutAFlagEveryNumberIsAPart) {
  TimePartFields fields(kNaN);
  fields.add(0, TimePart::kDay);
  const double row[] = {kNaN, -999};
  EXPECT_EQ(text(fields.read(row + 1)), "- -999 - -");
}

}  // namespace
}  // namespace mkmta::met
