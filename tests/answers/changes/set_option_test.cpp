// --set as mkmta-answers reads it, and the changes it makes.

#include "answers/changes/set_option.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/usage_error.h"

namespace mkmta::answers {
namespace {

struct ChangeCase {
  const char* setting;
  int line;
  std::optional<std::string> value;
  std::optional<std::string> units;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.setting; }

class ParseChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ParseChange, GivesLineValueAndUnits) {
  const ChangeCase& c = GetParam();
  Change change = parse_change(c.setting);
  EXPECT_EQ(change.setting, c.setting);
  EXPECT_EQ(change.line, c.line);
  EXPECT_EQ(change.value, c.value);
  EXPECT_EQ(change.units, c.units);
}

const std::nullopt_t kKeep = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Settings, ParseChange,
    ::testing::Values(
        // Keys: a line number, a keyword found once.
        ChangeCase{"20=7", 20, "7", kKeep},
        ChangeCase{"07=3", 7, "3", kKeep},
        ChangeCase{"EDCS_AC_AIR_TEMPERATURE=7", 20, "7", kKeep},
        ChangeCase{"VISIBILITY_TYPE=-901", 61, "-901", kKeep},
        // Whole numbers are typed as mkmta takes them; reals as given.
        ChangeCase{"20=+7", 20, "7", kKeep},
        ChangeCase{"20=7.9", 20, "7", kKeep},
        ChangeCase{"20=-901.9", 20, "-901", kKeep},
        ChangeCase{"22=2E1", 22, "20", kKeep},
        ChangeCase{"3=38.5", 3, "38.5", kKeep},
        ChangeCase{"3=3.85E1", 3, "3.85E1", kKeep},
        ChangeCase{"8=-99999", 8, "-99999", kKeep},
        // Units: a letter either case, a word naming the unit, a keyword.
        ChangeCase{"20=7,c", 20, "7", "EDCS_UNITS_DEGREE_CELSIUS"},
        ChangeCase{"20=7,F", 20, "7", "EDCS_UNITS_DEGREE_FAHRENHEIT"},
        ChangeCase{"20=,Kelvin", 20, kKeep, "EDCS_UNITS_KELVIN"},
        ChangeCase{"32=,t", 32, kKeep, "EDCS_UNITS_METERS_PER_HOUR"},
        ChangeCase{"5=100,EDCS_UNITS_FOOT", 5, "100", "EDCS_UNITS_FOOT"},
        ChangeCase{"7=30,m", 7, "30", "EDCS_UNITS_MINUTE"},
        ChangeCase{"24=1.5,d", 24, "1.5", "EDCS_UNITS_DAY"},
        ChangeCase{"30=,m", 30, kKeep, "EDCS_UNITS_METERS_PER_SECOND"},
        ChangeCase{"30=,meters", 30, kKeep, "EDCS_UNITS_METERS_PER_SECOND"},
        ChangeCase{"5=,metres", 5, kKeep, "EDCS_UNITS_METER"},
        // The relative humidity's follow-up is its scale.
        ChangeCase{"27=4,1", 27, "4", "EDCS_UNITS_UNITLESS"},
        ChangeCase{"27=,2", 27, kKeep, "EDCS_UNITS_PERCENT"},
        ChangeCase{"27=,EDCS_UNITS_PERCENT", 27, kKeep, "EDCS_UNITS_PERCENT"}));

TEST(ParseChange, RefusesWhatTheQuestionCannotRead) {
  for (const char* setting : {"20", "20=", "=3", "0=1", "62=1", "14=1", "100=1", "NOPE=1",
                           "EDCS_AC_YEAR_COMMON_ERA=1", "20=x", "20=5abc", "3=1,5",
                           "20=7,x", "20=7,", "19=4,m", "27=4,3", "27=4,EDCS_UNITS_KELVIN",
                           "9=99999999999", "3=1e39", "nhrd_lines=1",
                           // A word that names another unit than its letter selects.
                           "30=,mph", "34=,meters", "40=,meters"}) {
    EXPECT_THROW(parse_change(setting), UsageError) << setting;
  }
}

TEST(ApplyChanges, ReplacesValuesAndUnitsInOrder) {
  AnswerSheet sheet;
  LineAnswer& period = sheet.lines[24];
  period.lost_text = "*****";
  period.units = "EDCS_UNITS_MINUTE";
  apply_changes({parse_change("24=,h")}, sheet);
  EXPECT_TRUE(period.set());
  EXPECT_TRUE(period.units_set);
  EXPECT_FALSE(period.value_set);  // only the units given
  EXPECT_EQ(period.lost_text, "*****");  // only the units given: still lost
  EXPECT_EQ(period.units, "EDCS_UNITS_HOUR");
  apply_changes({parse_change("24=2"), parse_change("24=3")}, sheet);
  EXPECT_EQ(period.value, "3");
  EXPECT_TRUE(period.value_set);
  EXPECT_EQ(period.lost_text, "");
  EXPECT_EQ(period.units, "EDCS_UNITS_HOUR");
}

}  // namespace
}  // namespace mkmta::answers
