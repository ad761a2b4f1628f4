// Words that name units at the units questions: a word the program knows is
// accepted only when it names the unit its first letter selects; one letter
// and words that name no known unit keep the first-letter rule.

#include "questionnaire/units/units_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "questionnaire/units/units.h"
#include "support/harness.h"
#include "support/text.h"

namespace mkmta {
namespace {

constexpr const char* kRefused = "";

struct WordCase {
  const UnitsQuestion* question;
  const char* word;
  const char* keyword;  // the units keyword recorded, or kRefused
};

// Asks `question` with `word` and, should it be refused, with the letter of
// the question's first unit, and returns the keyword and the refusals seen.
std::pair<std::string, std::size_t> ask(const UnitsQuestion& question, const std::string& word) {
  test::Harness h(word + "\n" + question.choices[0].letter + "\n");
  Session session = h.session();
  std::string keyword(ask_units(session, question));
  return {keyword, test::count_of(h.out.text(), " Wrong units, try again.\n")};
}

TEST(UnitsWords, EveryUnitsQuestionRefusesWordsNamingAnotherUnit) {
  const WordCase cases[] = {
      // Site elevation: feet or meters.
      {&kElevationUnits, "feet", "EDCS_UNITS_FOOT"},
      {&kElevationUnits, "meters", "EDCS_UNITS_METER"},
      {&kElevationUnits, "Metres", "EDCS_UNITS_METER"},
      {&kElevationUnits, "FT", "EDCS_UNITS_FOOT"},
      {&kElevationUnits, "M", "EDCS_UNITS_METER"},
      {&kElevationUnits, "miles", kRefused},
      {&kElevationUnits, "mm", kRefused},
      {&kElevationUnits, "fahrenheit", kRefused},
      {&kElevationUnits, "minutes", kRefused},
      {&kElevationUnits, "fathoms", "EDCS_UNITS_FOOT"},  // unknown: the first letter
      // Data time step: minutes or hours.
      {&kTimeStepUnits, "minutes", "EDCS_UNITS_MINUTE"},
      {&kTimeStepUnits, "min", "EDCS_UNITS_MINUTE"},
      {&kTimeStepUnits, "Hours", "EDCS_UNITS_HOUR"},
      {&kTimeStepUnits, "hr", "EDCS_UNITS_HOUR"},
      {&kTimeStepUnits, "meters", kRefused},
      {&kTimeStepUnits, "months", kRefused},
      {&kTimeStepUnits, "mb", kRefused},
      {&kTimeStepUnits, "hPa", kRefused},
      {&kTimeStepUnits, "h", "EDCS_UNITS_HOUR"},
      // Instrument height: feet or meters.
      {&kInstrumentHeightUnits, "foot", "EDCS_UNITS_FOOT"},
      {&kInstrumentHeightUnits, "metre", "EDCS_UNITS_METER"},
      {&kInstrumentHeightUnits, "mi", kRefused},
      {&kInstrumentHeightUnits, "fps", kRefused},
      {&kInstrumentHeightUnits, "yards", kRefused},
      // Temperature: Kelvin, Celsius or Fahrenheit.
      {&kTemperatureUnitsQuestion, "Kelvin", "EDCS_UNITS_KELVIN"},
      {&kTemperatureUnitsQuestion, "K", "EDCS_UNITS_KELVIN"},
      {&kTemperatureUnitsQuestion, "k", "EDCS_UNITS_KELVIN"},
      {&kTemperatureUnitsQuestion, "celsius", "EDCS_UNITS_DEGREE_CELSIUS"},
      {&kTemperatureUnitsQuestion, "Centigrade", "EDCS_UNITS_DEGREE_CELSIUS"},
      {&kTemperatureUnitsQuestion, "FAHRENHEIT", "EDCS_UNITS_DEGREE_FAHRENHEIT"},
      {&kTemperatureUnitsQuestion, "feet", kRefused},
      {&kTemperatureUnitsQuestion, "cm", kRefused},
      {&kTemperatureUnitsQuestion, "km", kRefused},
      {&kTemperatureUnitsQuestion, "kPa", kRefused},
      {&kTemperatureUnitsQuestion, "kt", kRefused},
      {&kTemperatureUnitsQuestion, "degC", kRefused},  // d is no letter here
      // Period: hours, minutes or days.
      {&kPeriodUnitsQuestion, "hours", "EDCS_UNITS_HOUR"},
      {&kPeriodUnitsQuestion, "mins", "EDCS_UNITS_MINUTE"},
      {&kPeriodUnitsQuestion, "Days", "EDCS_UNITS_DAY"},
      {&kPeriodUnitsQuestion, "months", kRefused},
      {&kPeriodUnitsQuestion, "meters", kRefused},
      {&kPeriodUnitsQuestion, "mm", kRefused},
      {&kPeriodUnitsQuestion, "degC", kRefused},
      {&kPeriodUnitsQuestion, "hPa", kRefused},
      // Wind speed: meters per second or feet per second.
      {&kWindSpeedUnitsQuestion, "meters", "EDCS_UNITS_METERS_PER_SECOND"},
      {&kWindSpeedUnitsQuestion, "'metres per second'", "EDCS_UNITS_METERS_PER_SECOND"},
      {&kWindSpeedUnitsQuestion, "mps", "EDCS_UNITS_METERS_PER_SECOND"},
      {&kWindSpeedUnitsQuestion, "m/s", "EDCS_UNITS_METERS_PER_SECOND"},
      {&kWindSpeedUnitsQuestion, "feet", "EDCS_UNITS_FEET_PER_SECOND"},
      {&kWindSpeedUnitsQuestion, "ft/s", "EDCS_UNITS_FEET_PER_SECOND"},
      {&kWindSpeedUnitsQuestion, "fps", "EDCS_UNITS_FEET_PER_SECOND"},
      {&kWindSpeedUnitsQuestion, "mph", kRefused},
      {&kWindSpeedUnitsQuestion, "MPH", kRefused},
      {&kWindSpeedUnitsQuestion, "'miles per hour'", kRefused},
      {&kWindSpeedUnitsQuestion, "knots", kRefused},
      {&kWindSpeedUnitsQuestion, "mm", kRefused},
      // Precipitation rate: millimeters (m), meters (t), inches, feet per hour.
      {&kRateUnitsQuestion, "mm", "EDCS_UNITS_MILLIMETERS_PER_HOUR"},
      {&kRateUnitsQuestion, "millimetres", "EDCS_UNITS_MILLIMETERS_PER_HOUR"},
      {&kRateUnitsQuestion, "meters", kRefused},
      {&kRateUnitsQuestion, "t", "EDCS_UNITS_METERS_PER_HOUR"},
      {&kRateUnitsQuestion, "inches", "EDCS_UNITS_INCHES_PER_HOUR"},
      {&kRateUnitsQuestion, "in", "EDCS_UNITS_INCHES_PER_HOUR"},
      {&kRateUnitsQuestion, "feet", "EDCS_UNITS_FEET_PER_HOUR"},
      {&kRateUnitsQuestion, "fps", kRefused},
      {&kRateUnitsQuestion, "mph", kRefused},
      {&kRateUnitsQuestion, "inHg", kRefused},
      // Precipitation accumulation: mm (m), meters (t), inches, feet, cm.
      {&kAccumulationUnitsQuestion, "millimeters", "EDCS_UNITS_MILLIMETER"},
      {&kAccumulationUnitsQuestion, "meters", kRefused},
      {&kAccumulationUnitsQuestion, "Metres", kRefused},
      {&kAccumulationUnitsQuestion, "cm", "EDCS_UNITS_CENTIMETER"},
      {&kAccumulationUnitsQuestion, "centimetres", "EDCS_UNITS_CENTIMETER"},
      {&kAccumulationUnitsQuestion, "inches", "EDCS_UNITS_INCH"},
      {&kAccumulationUnitsQuestion, "ft", "EDCS_UNITS_FOOT"},
      {&kAccumulationUnitsQuestion, "celsius", kRefused},
      {&kAccumulationUnitsQuestion, "fahrenheit", kRefused},
      {&kAccumulationUnitsQuestion, "mi", kRefused},
      // Cloud height: kilometers or miles.
      {&kHeightUnitsQuestion, "km", "EDCS_UNITS_KILOMETER"},
      {&kHeightUnitsQuestion, "kilometres", "EDCS_UNITS_KILOMETER"},
      {&kHeightUnitsQuestion, "miles", "EDCS_UNITS_MILE"},
      {&kHeightUnitsQuestion, "mi", "EDCS_UNITS_MILE"},
      {&kHeightUnitsQuestion, "m", "EDCS_UNITS_MILE"},
      {&kHeightUnitsQuestion, "meters", kRefused},
      {&kHeightUnitsQuestion, "metres", kRefused},
      {&kHeightUnitsQuestion, "kft", kRefused},
      {&kHeightUnitsQuestion, "kelvin", kRefused},
      // Snow depth, water equivalent and diameter: the length units.
      {&kLengthUnitsQuestion, "mm", "EDCS_UNITS_MILLIMETER"},
      {&kLengthUnitsQuestion, "meter", kRefused},
      {&kLengthUnitsQuestion, "inch", "EDCS_UNITS_INCH"},
      {&kLengthUnitsQuestion, "Feet", "EDCS_UNITS_FOOT"},
      {&kLengthUnitsQuestion, "centimeters", "EDCS_UNITS_CENTIMETER"},
      {&kLengthUnitsQuestion, "miles", kRefused},
      {&kLengthUnitsQuestion, "inHg", kRefused},
      // Snow density: grams, kilograms or pounds per volume.
      {&kDensityUnitsQuestion, "grams", "EDCS_UNITS_GRAMS_PER_CUBIC_CENTIMETER"},
      {&kDensityUnitsQuestion, "kg", "EDCS_UNITS_KILOGRAMS_PER_CUBIC_METER"},
      {&kDensityUnitsQuestion, "kg/m3", "EDCS_UNITS_KILOGRAMS_PER_CUBIC_METER"},
      {&kDensityUnitsQuestion, "kilograms", "EDCS_UNITS_KILOGRAMS_PER_CUBIC_METER"},
      {&kDensityUnitsQuestion, "pounds", "EDCS_UNITS_POUNDS_PER_CUBIC_FOOT"},
      {&kDensityUnitsQuestion, "Pa", kRefused},
      {&kDensityUnitsQuestion, "pascals", kRefused},
      {&kDensityUnitsQuestion, "km", kRefused},
      {&kDensityUnitsQuestion, "kelvin", kRefused},
      // Visibility distance: miles or kilometers.
      {&kDistanceUnitsQuestion, "miles", "EDCS_UNITS_MILE"},
      {&kDistanceUnitsQuestion, "MI", "EDCS_UNITS_MILE"},
      {&kDistanceUnitsQuestion, "kilometers", "EDCS_UNITS_KILOMETER"},
      {&kDistanceUnitsQuestion, "KM", "EDCS_UNITS_KILOMETER"},
      {&kDistanceUnitsQuestion, "meters", kRefused},
      {&kDistanceUnitsQuestion, "mm", kRefused},
      {&kDistanceUnitsQuestion, "knots", kRefused},
      {&kDistanceUnitsQuestion, "kg", kRefused},
  };
  for (const WordCase& c : cases) {
    SCOPED_TRACE(std::string(c.question->prompt[0]) + " <- " + c.word);
    auto [keyword, refusals] = ask(*c.question, c.word);
    if (std::string(c.keyword) == kRefused) {
      EXPECT_EQ(refusals, 1u);
      EXPECT_EQ(keyword, match_units(*c.question, c.question->choices[0].letter));
    } else {
      EXPECT_EQ(refusals, 0u);
      EXPECT_EQ(keyword, c.keyword);
    }
  }
}

TEST(UnitsWords, OnlyWordsOfTwoLettersOrMoreAreLookedUp) {
  EXPECT_EQ(find_units_word("m"), nullptr);
  EXPECT_EQ(find_units_word("K"), nullptr);
  EXPECT_EQ(find_units_word(""), nullptr);
  EXPECT_EQ(find_units_word("yes"), nullptr);
  EXPECT_EQ(find_units_word("meterss"), nullptr);
  EXPECT_EQ(find_units_word("mete"), nullptr);
  ASSERT_NE(find_units_word("KmS"), nullptr);
  EXPECT_EQ(find_units_word("KmS")->word, "kms");
}

TEST(UnitsWords, ANullAnswerKeepsTheLetterGivenBefore) {
  // "mph" was refused at wind speed; a slash then reuses the letter m of
  // the answer before, which the first-letter rule accepts.
  test::Harness h("mph\n/\n");
  Session session = h.session();
  EXPECT_EQ(ask_units(session, kWindSpeedUnitsQuestion), "EDCS_UNITS_METERS_PER_SECOND");
}

// The manual page lists exactly the words the questions know, each in a
// comma-separated list ended by a full stop; and says that degC, degF and
// the degree sign are refused, which they are.
TEST(UnitsWords, TheManualPageListsEveryWord) {
  std::ifstream file(MKMTA_FIXTURES "/../../man/mkmta.1");
  ASSERT_TRUE(file) << "no manual page";
  std::stringstream page;
  page << file.rdbuf();
  const std::string text = page.str();
  const std::size_t from = text.find(".SS Units answers");
  const std::size_t to = text.find(".SS", from + 1);
  ASSERT_NE(from, std::string::npos);
  const std::string section = text.substr(from, to - from);
  // Each list is the text of a .TP paragraph after its heading line, words
  // parted by ", " and ended by a full stop, over as many lines as it takes.
  std::set<std::string> listed;
  std::istringstream lines(section);
  std::string list;
  bool heading = false;
  auto take_list = [&] {
    if (list.size() > 1 && list.back() == '.' && list.find(", ") != std::string::npos) {
      list.pop_back();
      for (std::size_t at = 0; at <= list.size();) {
        std::size_t comma = std::min(list.find(", ", at), list.size());
        listed.insert(list.substr(at, comma - at));
        at = comma + 2;
      }
    }
    list.clear();
  };
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(".")) {
      take_list();
      heading = line == ".TP";
    } else if (heading) {
      heading = false;
    } else {
      list += (list.empty() ? "" : " ") + line;
    }
  }
  take_list();
  std::set<std::string> known;
  for (const UnitsWord& word : units_words()) known.insert(std::string(word.word));
  EXPECT_EQ(listed, known);
  for (const char* refused : {"degC", "degF", "\xC2\xB0" "C"}) {
    EXPECT_EQ(match_units(kTemperatureUnitsQuestion, refused[0], refused), "") << refused;
  }
  EXPECT_NE(section.find(".BR degC ,\n.B degF\nand\n.B \\(deC\n"), std::string::npos);
}

}  // namespace
}  // namespace mkmta
