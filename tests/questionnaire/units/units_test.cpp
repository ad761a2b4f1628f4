// Units questions: every table, both cases, and the refusal of other letters.

#include "questionnaire/units/units.h"

#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"

namespace mkmta {
namespace {

// Checks how the units questions turn a typed letter into an EDCS keyword, on two levels. The rows
// from cases() drive match_units directly with single letters, and the session tests feed answer
// lines through a Harness into ask_units, then look at the keyword, the console text or the meta
// file. In a row, the letter at index i of accepted must select the keyword at index i, so both
// lists have to change together.
struct UnitsCase {
  const UnitsQuestion* question;
  const char* name;
  std::string accepted;  // letters, lower case, in table order
  std::vector<std::string> keywords;
  std::string refused;   // letters that must be refused
};

// The same letter names different units from one question to the next: m is a meter at elevation,
// a minute at time step, a millimeter at rate (where t is the meter) and a mile at distance. The
// refused letters include ones that are good elsewhere, such as k at elevation, so a lookup that
// ignored the question would fail here.
std::vector<UnitsCase> cases() {
  return {
      {&kElevationUnits, "elevation", "mf", {"EDCS_UNITS_METER", "EDCS_UNITS_FOOT"}, "kxt8"},
      {&kTimeStepUnits, "time step", "mh", {"EDCS_UNITS_MINUTE", "EDCS_UNITS_HOUR"}, "dsx"},
      {&kInstrumentHeightUnits, "height", "mf", {"EDCS_UNITS_METER", "EDCS_UNITS_FOOT"}, "y"},
      {&kTemperatureUnitsQuestion, "temperature", "kcf",
       {"EDCS_UNITS_KELVIN", "EDCS_UNITS_DEGREE_CELSIUS", "EDCS_UNITS_DEGREE_FAHRENHEIT"},
       "dxr"},
      {&kPeriodUnitsQuestion, "period", "hmd",
       {"EDCS_UNITS_HOUR", "EDCS_UNITS_MINUTE", "EDCS_UNITS_DAY"}, "sy"},
      {&kWindSpeedUnitsQuestion, "wind speed", "mf",
       {"EDCS_UNITS_METERS_PER_SECOND", "EDCS_UNITS_FEET_PER_SECOND"}, "kn"},
      {&kRateUnitsQuestion, "rate", "mtif",
       {"EDCS_UNITS_MILLIMETERS_PER_HOUR", "EDCS_UNITS_METERS_PER_HOUR",
        "EDCS_UNITS_INCHES_PER_HOUR", "EDCS_UNITS_FEET_PER_HOUR"},
       "cx"},
      {&kAccumulationUnitsQuestion, "accumulation", "mtifc",
       {"EDCS_UNITS_MILLIMETER", "EDCS_UNITS_METER", "EDCS_UNITS_INCH", "EDCS_UNITS_FOOT",
        "EDCS_UNITS_CENTIMETER"},
       "kx"},
      {&kHeightUnitsQuestion, "cloud height", "km", {"EDCS_UNITS_KILOMETER", "EDCS_UNITS_MILE"},
       "ft"},
      {&kLengthUnitsQuestion, "length", "mtifc",
       {"EDCS_UNITS_MILLIMETER", "EDCS_UNITS_METER", "EDCS_UNITS_INCH", "EDCS_UNITS_FOOT",
        "EDCS_UNITS_CENTIMETER"},
       "kx"},
      {&kDensityUnitsQuestion, "density", "gkp",
       {"EDCS_UNITS_GRAMS_PER_CUBIC_CENTIMETER", "EDCS_UNITS_KILOGRAMS_PER_CUBIC_METER",
        "EDCS_UNITS_POUNDS_PER_CUBIC_FOOT"},
       "mc"},
      {&kDistanceUnitsQuestion, "distance", "mk", {"EDCS_UNITS_MILE", "EDCS_UNITS_KILOMETER"},
       "cf"},
  };
}

TEST(Units, EveryLetterInBothCasesSelectsItsKeyword) {
  for (const UnitsCase& c : cases()) {
    // A choice added to a question without a letter here fails at this point. Being an ASSERT, it
    // also ends the whole test, which keeps the index loop below from pairing letters with the
    // wrong keywords.
    ASSERT_EQ(c.question->choices.size(), c.accepted.size()) << c.name;
    for (std::size_t i = 0; i < c.accepted.size(); ++i) {
      char lower = c.accepted[i];
      // Works for lower case ASCII only: 'm' is 109, and 109 - 97 + 65 gives 77, which is 'M'. An
      // upper case letter in accepted would turn into some other character.
      char upper = static_cast<char>(lower - 'a' + 'A');
      EXPECT_EQ(match_units(*c.question, lower), c.keywords[i]) << c.name << " " << lower;
      EXPECT_EQ(match_units(*c.question, upper), c.keywords[i]) << c.name << " " << upper;
    }
    for (char letter : c.refused) {
      EXPECT_EQ(match_units(*c.question, letter), "") << c.name << " " << letter;
    }
    EXPECT_EQ(match_units(*c.question, '\0'), "") << "a letter never given matches nothing";
    EXPECT_EQ(match_units(*c.question, ' '), "");
  }
}

TEST(Units, PromptsAsWritten) {
  // Each call builds its own Harness, so the text returned holds this one prompt. The input is
  // empty because nothing is read.
  auto text = [](const UnitsQuestion& q) {
    test::Harness h("");
    h.console.prompt(q.prompt);
    return h.out.text();
  };
  EXPECT_EQ(text(kRateUnitsQuestion),
            "\n Enter the units of measurement, millimeters per hour-m-\n or meters per hour-t-"
            "\n or inches per hour-i-\n feet per hour-f-...");
  EXPECT_EQ(text(kAccumulationUnitsQuestion),
            "\n Enter the units of measurement, millimeters-m-\n or meters-t- or inches-i-"
            "\n or feet-f-\n or centimeters-c-...");
  // Offers the same units and letters as the accumulation prompt but breaks the line before inches
  // as well, so one text cannot stand in for the other.
  EXPECT_EQ(text(kLengthUnitsQuestion),
            "\n Enter the units of measurement, millimeters-m-\n or meters-t-\n or inches-i-"
            "\n or feet-f-\n or centimeters-c-...");
  EXPECT_EQ(text(kDensityUnitsQuestion),
            "\n Enter the units of measurement, grams per cm^3\n or kilograms per m^3"
            "\n or pounds per ft^3...");
  EXPECT_EQ(text(kDistanceUnitsQuestion),
            "\n Enter the units of measurement, miles or kilometers...");
  EXPECT_EQ(text(kHeightUnitsQuestion), "\n Enter the units of measurement, kilometers or miles...");
  EXPECT_EQ(text(kTemperatureUnitsQuestion),
            "\n Enter the units of measurement, Kelvin or Celsius or Fahrenheit...");
  EXPECT_EQ(text(kPeriodUnitsQuestion),
            "\n Enter the units of measurement, hours or minutes or days...");
  EXPECT_EQ(text(kWindSpeedUnitsQuestion),
            "\n Enter the units of measurement, meters per second or feet per second...");
  EXPECT_EQ(text(kTimeStepUnits), "\n Enter the units of measurement, minutes or hours...");
  EXPECT_EQ(text(kElevationUnits), "\n Enter the units of measurement, feet or meters...");
}

TEST(Units, WrongLettersRepeatOnlyTheUnitsQuestion) {
  // The first line answers the distance question; the other five go to the temperature question,
  // which takes only the last.
  test::Harness h("km\n8888\nyards\n''\nMiles\nfahrenheit\n");
  Session session = h.session();
  EXPECT_EQ(ask_units(session, kDistanceUnitsQuestion), "EDCS_UNITS_KILOMETER");
  // A second session on the same harness reads on after "km" rather than starting the input again.
  Session again = h.session();
  EXPECT_EQ(ask_units(again, kTemperatureUnitsQuestion), "EDCS_UNITS_DEGREE_FAHRENHEIT")
      << "8888, yards, a quoted blank and Miles are refused";
  EXPECT_EQ(h.file(), "") << "a units question writes no record itself";
}

TEST(Units, RefusalsAreMessagesBetweenPrompts) {
  test::Harness h("x\n8888\nc\n");
  Session session = h.session();
  EXPECT_EQ(ask_units(session, kTemperatureUnitsQuestion), "EDCS_UNITS_DEGREE_CELSIUS");
  const std::string prompt = "\n Enter the units of measurement, Kelvin or Celsius or Fahrenheit...";
  // Two refusals make three prompts. The message follows on the prompt's own line, since a prompt
  // has no line end. 8888 is refused here like any other wrong answer.
  EXPECT_EQ(h.out.text(), prompt + " Wrong units, try again.\n" + prompt +
                              " Wrong units, try again.\n" + prompt);
}

TEST(Units, ASlashReusesTheLastLetterGiven) {
  test::Harness h("K\n/\n");
  Session session = h.session();
  EXPECT_EQ(ask_units(session, kTemperatureUnitsQuestion), "EDCS_UNITS_KELVIN");
  // The slash leaves the K of the temperature question standing, and the density table reads k as
  // kilograms. Both calls must share one session for this to work.
  EXPECT_EQ(ask_units(session, kDensityUnitsQuestion), "EDCS_UNITS_KILOGRAMS_PER_CUBIC_METER");
}

}  // namespace
}  // namespace mkmta
