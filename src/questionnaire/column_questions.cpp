/*
 * Drives the column questions of the dialogue from one table, from YEAR to VISIBILITY TYPE.
 * column_sections walks the table in order; for each entry, ask shows the interlude if there is
 * one, gets a column through ask_column and carries out the follow-up the entry names. Table order
 * fixes both the registry slot (index + 1) and the order in which records reach the file, so an
 * entry moved or inserted shifts the slots behind it.
 */
#include "questionnaire/column_questions.h"

#include "questionnaire/column_protocol.h"
#include "questionnaire/follow_ups.h"
#include "questionnaire/session.h"
#include "questionnaire/units.h"

namespace mkmta {
namespace {

using Lines = std::string_view;

constexpr Lines kAirTemperatureText[] = {
    "",
    " AIR TEMPERATURE data will be asked for next. You can enter these several",
    " ways: 1- regular, 2- mean, 3- min and max.",
    "",
};
constexpr Lines kMoistureText[] = {
    "",
    " Moisture information is entered next. There are three ways of",
    " describing it: 1- relative humidity,",
    " 2- dewpoint temperature,",
    " or 3- dewpoint depression.",
    "",
};
// The two literals have no comma between them, so they join into a single line of text.
constexpr Lines kPrecipitationText[] = {
    " You are allowed 2 columns for precipitation. If you do so, the first column is for "
    "rain/freezing rain and the second is for snow.",
};
constexpr Lines kRadiationText[] = {
    "",
    " Short and Long wave radiation information is input next. The units for all",
    " radiation measurements are Watts per square meter.",
    "",
};
// The first member picks the console call in write_interlude: true sends the lines through prompt,
// false through notice. Precipitation is the one interlude here that goes through prompt.
constexpr Interlude kAirTemperature{false, kAirTemperatureText};
constexpr Interlude kMoisture{false, kMoistureText};
constexpr Interlude kPrecipitation{true, kPrecipitationText};
constexpr Interlude kRadiation{false, kRadiationText};

// The table keeps a span on these lines, not a copy, so the array has to live as long as the table
// does; the same goes for kMaximumPeriod.
constexpr Lines kMinimumPeriod[] = {
    " Enter the TIME PERIOD for the Minimum Air Temperature. NOTE: Enter the",
    " actual time value...",
};
constexpr Lines kMaximumPeriod[] = {
    " Enter the TIME PERIOD for the Maximum Air Temperature. NOTE: Enter the",
    " actual time value...",
};

// These texts must match the catalogue's units for the line exactly. A mismatch does not show when
// the program is built: check_units throws std::logic_error once the question has been answered
// and its record is due.
constexpr std::string_view kEnumeration = "EDCS_UNITS_ENUMERATION";
constexpr std::string_view kUnitless = "EDCS_UNITS_UNITLESS";
constexpr std::string_view kWatts = "EDCS_UNITS_WATTS_PER_SQUARE_METER";
constexpr std::string_view kDegreeArc = "EDCS_UNITS_DEGREE_ARC";

// Only the address is taken here, so it does not matter whether the units question itself has been
// initialized yet.
const UnitsQuestion* const kTemperature = &kTemperatureUnitsQuestion;

// For a column whose units are never asked. The units question stays null, which is sound only
// together with FollowUp::kRecord: the follow-ups that ask for units dereference that pointer.
ColumnQuestion fixed(std::string_view prompt, int topic, int line, std::string_view units,
                     const Interlude* interlude = nullptr) {
  return {interlude, prompt, topic, line, FollowUp::kRecord, nullptr, units, {}, 0};
}

// The fixed units stay empty because kUnits never reads them; the keyword comes from what
// ask_units returns.
ColumnQuestion with_units(std::string_view prompt, int topic, int line,
                          const UnitsQuestion* units, const Interlude* interlude = nullptr) {
  return {interlude, prompt, topic, line, FollowUp::kUnits, units, {}, {}, 0};
}

// One question that feeds two catalogue lines: the column goes to `line`, the time period to
// `period_line`. The minimum temperature uses 23 and 24, the maximum 25 and 26, and both share
// help topic 18.
ColumnQuestion with_period(std::string_view prompt, int line,
                           std::span<const std::string_view> period_prompt, int period_line) {
  return {nullptr, prompt, 18, line, FollowUp::kUnitsThenPeriod, kTemperature, {},
          period_prompt, period_line};
}

}  // namespace

// Columns: prompt, help topic, catalogue line, then the units.
const std::array<ColumnQuestion, kColumnQuestionCount> kColumnQuestions = {{
    // Calendar, clock and pressure: slots 1 to 5.
    fixed(" Enter the YEAR data column...", 0, 15, "EDCS_UNITS_YEAR"),
    fixed(" Enter the DAY OF THE YEAR data column...", 0, 16, "EDCS_UNITS_DAY"),
    fixed(" Enter the HOUR OF THE DAY data column...", 12, 17, "EDCS_UNITS_HOUR"),
    fixed(" Enter the MINUTE OF THE HOUR data column...", 13, 18, "EDCS_UNITS_MINUTE"),
    fixed(" Enter the ATMOSPHERIC PRESSURE data column...", 14, 19, "EDCS_UNITS_MILLIBAR"),
    // Air temperature: slots 6 to 9.
    with_units(" Enter the AIR TEMPERATURE data column...", 15, 20, kTemperature,
               &kAirTemperature),
    {nullptr, " Enter the MEAN AIR TEMPERATURE data column...", 16, 21,
     FollowUp::kUnitsThenAveraging, kTemperature, {}, {}, 0},
    with_period(" Enter the MINIMUM AIR TEMPERATURE data column...", 23, kMinimumPeriod, 24),
    with_period(" Enter the MAXIMUM AIR TEMPERATURE data column...", 25, kMaximumPeriod, 26),
    // Moisture and wind: slots 10 to 14.
    {&kMoisture, " Enter the RELATIVE HUMIDITY data column...", 20, 27,
     FollowUp::kHumidityScale, nullptr, {}, {}, 0},
    with_units(" Enter the DEWPOINT TEMPERATURE data column...", 21, 28, kTemperature),
    with_units(" Enter the DEWPOINT DEPRESSION data column...", 21, 29, kTemperature),
    with_units(" Enter the WIND SPEED data column...", 22, 30, &kWindSpeedUnitsQuestion),
    fixed(" Enter the WIND DIRECTION data column...", 22, 31, "EDCS_UNITS_DECREE_ARC"),
    // Precipitation: slots 15 to 20.
    with_units(" Enter the PRECIPITATION RATE data column...", 23, 32, &kRateUnitsQuestion,
               &kPrecipitation),
    fixed(" Enter the PRECIPITATION TYPE data column...", 24, 33, kEnumeration),
    with_units(" Enter the PRECIPITATION ACCUMULATION data column...", 23, 34,
               &kAccumulationUnitsQuestion),
    with_units(" Enter the SNOW PRECIPITATION RATE data column...", 23, 35,
               &kRateUnitsQuestion),
    fixed(" Enter the SNOW PRECIPITATION TYPE data column...", 24, 36, kEnumeration),
    with_units(" Enter the SNOW PRECIPITATION ACCUMULATION data colum...", 23, 37,
               &kAccumulationUnitsQuestion),
    // Clouds: slots 21 to 29.
    fixed(" Enter the LOW CLOUD COVER FRACTION data column...", 25, 38, kUnitless),
    fixed(" Enter the LOW CLOUD COVER TYPE data column...", 26, 39, kEnumeration),
    with_units(" Enter the LOW CLOUD COVER HEIGHT data column...", 27, 40,
               &kHeightUnitsQuestion),
    fixed(" Enter the MIDDLE CLOUD COVER FRACTION data column...", 25, 41, kUnitless),
    fixed(" Enter the MIDDLE CLOUD COVER TYPE data column...", 28, 42, kEnumeration),
    with_units(" Enter the MIDDLE CLOUD COVER HEIGHT data column...", 27, 43,
               &kHeightUnitsQuestion),
    fixed(" Enter the HIGH CLOUD COVER FRACTION data column...", 25, 44, kUnitless),
    fixed(" Enter the HIGH CLOUD COVER TYPE data column...", 29, 45, kEnumeration),
    with_units(" Enter the HIGH CLOUD COVER HEIGHT data column...", 27, 46,
               &kHeightUnitsQuestion),
    // Radiation, solar angles and soil surface: slots 30 to 38.
    fixed(" Enter the INCOMING GLOBAL SOLAR RADIATION data column...", 30, 47, kWatts,
          &kRadiation),
    fixed(" Enter the INCOMING DIRECT SOLAR RADIATION data column...", 30, 48, kWatts),
    fixed(" Enter the INCOMING DIFFUSE SOLAR RADIATION data column...", 30, 49, kWatts),
    fixed(" Enter the REFLECTED SOLAR RADIATION data column...", 31, 50, kWatts),
    fixed(" Enter the DOWNWELLING INFRARED RADIATION data column...", 32, 51, kWatts),
    fixed(" Enter the EMITTED INFRARED RADIATION data column...", 33, 52, kWatts),
    fixed(" Enter the SOLAR ELEVATION (ZENITH) ANGLE data column...", 34, 53, kDegreeArc),
    fixed(" Enter the SOLAR ASPECT (AZIMUTH) ANGLE data column...", 35, 54, kDegreeArc),
    with_units(" Enter the SOIL SURFACE TEMPERATURE data column...", 36, 55, kTemperature),
    // Snow pack, hydrometeor and visibility: slots 39 to 44.
    with_units(" Enter the SNOW DEPTH data column...", 37, 56, &kLengthUnitsQuestion),
    with_units(" Enter the SNOW WATER EQUIVALENT DEPTH data column...", 37, 57,
               &kLengthUnitsQuestion),
    with_units(" Enter the SNOW DENSITY data column...", 38, 58, &kDensityUnitsQuestion),
    with_units(" Enter the PRECIPITATION DIAMETER data column...", 39, 59,
               &kLengthUnitsQuestion),
    with_units(" Enter the VISIBILITY DISTANCE data column...", 0, 60,
               &kDistanceUnitsQuestion),
    fixed(" Enter the VISIBILITY TYPE data column...", 41, 61, kEnumeration),
}};

namespace {

void write_interlude(Session& session, const Interlude& interlude) {
  if (interlude.prompt_style) {
    session.console.prompt(interlude.lines);
  } else {
    session.console.notice(interlude.lines);
  }
}

// Handles one table entry from interlude to follow-up. Records are appended as they are written,
// so the order of calls within a case is the order of lines in the file.
void ask(Session& session, const ColumnQuestion& q, ColumnChecks checks) {
  // Shown outside the loop in ask_column, so a refused answer or a request for help repeats the
  // prompt but not this text.
  if (q.interlude) write_interlude(session, *q.interlude);
  ask_column(session, q.prompt, q.help_topic, checks);
  // A copy, not a reference: the follow-up questions share session.answers, and the column must
  // survive whatever they leave there.
  std::int32_t column = session.answers.integer;
  switch (q.follow_up) {
    case FollowUp::kRecord:
      session.meta.write_integer(q.line, column, q.fixed_units);
      break;
    case FollowUp::kUnits:
      // ask_units runs while the arguments are evaluated, so the user has answered the units
      // question before the record is written.
      session.meta.write_integer(q.line, column, ask_units(session, *q.units));
      break;
    case FollowUp::kUnitsThenAveraging:
      session.meta.write_integer(q.line, column, ask_units(session, *q.units));
      // Comes after the write, so that anything this question adds to the file follows the line of
      // the mean temperature.
      ask_averaging_period(session);
      break;
    case FollowUp::kUnitsThenPeriod:
      session.meta.write_integer(q.line, column, ask_units(session, *q.units));
      ask_period(session, q.period_prompt, q.period_line);
      break;
    case FollowUp::kHumidityScale:
      // No record is written in this case and `column` is not passed on: the function gets the
      // session alone, where the column is still in answers.integer. Nothing may overwrite that
      // answer between ask_column and this call.
      ask_humidity_scale(session);
      break;
  }
}

}  // namespace

void column_sections(Session& session) {
  ColumnRegistry& registry = session.registry;
  // Slots count from 1, so entry k of the table is stored in slot k + 1: YEAR (k = 0) in slot 1,
  // AIR TEMPERATURE (k = 5) in slot 6. ask_column stores at next_slot but does not advance it;
  // that is left to this loop.
  registry.next_slot = 1;
  for (int k = 0; k < kColumnQuestionCount; ++k) {
    ask(session, kColumnQuestions[k], k == 0 ? ColumnChecks::kFirstColumn : ColumnChecks::kFull);
    // The slot count handed to the listing is the number of questions asked.
    if (k + 1 < kColumnQuestionCount) ++registry.next_slot;
  }
}

}  // namespace mkmta
