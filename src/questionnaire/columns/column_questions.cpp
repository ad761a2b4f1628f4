/*
 * Holds the fixed table of column questions and walks it from first entry to last. For each entry
 * column_sections calls ask, which writes the interlude if there is one, gets an accepted column
 * number through ask_column, and lets the follow-up settle the units of the metafile record. The
 * number travels in the session's shared integer answer, which later questions may overwrite. The
 * registry's next_slot moves in step with the table, so reordering entries changes which slot a
 * column lands in.
 */
#include "questionnaire/columns/column_questions.h"

#include "questionnaire/columns/column_protocol.h"
#include "questionnaire/columns/follow_ups.h"
#include "questionnaire/session.h"
#include "questionnaire/units/units.h"
#include "help/help_topic_ids.h"
#include "metafile/catalogue.h"
#include "metafile/units_keywords.h"

namespace mkmta {
namespace {

// Shown once, before slot 6, and covers slots 6 to 9. It speaks of alternatives, but all four
// questions follow, whichever way the user's data takes.
constexpr Lines kAirTemperatureText[] = {
    "",
    " AIR TEMPERATURE data will be asked for next. You can enter these several",
    " ways: 1- regular, 2- mean, 3- min and max.",
    "",
};
// Shown before slot 10; the three ways match slots 10 to 12 in order. The numbers in the text are
// labels, not choices to enter: the next answer read is a column number.
constexpr Lines kMoistureText[] = {
    "",
    " Moisture information is entered next. There are three ways of",
    " describing it: 1- relative humidity,",
    " 2- dewpoint temperature,",
    " or 3- dewpoint depression.",
    "",
};
// The two literals have no comma between them, so they join into one line; a comma would make the
// span two lines long. The two columns it speaks of are two groups in the table: slots 15 to 17,
// then 18 to 20 for snow.
constexpr Lines kPrecipitationText[] = {
    " You are allowed 2 columns for precipitation. If you do so, the first column is for "
    "rain/freezing rain and the second is for snow.",
};
// Shown before slot 30. The table keeps its word on units: slots 30 to 35 carry fixed watts per
// square meter and ask no units question, so a change of units has to be made in both places.
constexpr Lines kRadiationText[] = {
    "",
    " Short and Long wave radiation information is input next. The units for all",
    " radiation measurements are Watts per square meter.",
    "",
};
// An Interlude only views its lines and the table only points to the Interlude, so both must
// outlive the table's use; at namespace scope they last for the whole run.
constexpr Interlude kAirTemperature{false, kAirTemperatureText};
constexpr Interlude kMoisture{false, kMoistureText};
// The one interlude in the prompt manner: it leaves its last line open, and the question's prompt
// then starts a new one.
constexpr Interlude kPrecipitation{true, kPrecipitationText};
constexpr Interlude kRadiation{false, kRadiationText};

// The prompt spans two strings, and ask_period does not derive a name from it as ask_column does,
// so the table supplies period_name separately.
constexpr Lines kMinimumPeriod[] = {
    " Enter the TIME PERIOD for the Minimum Air Temperature. NOTE: Enter the",
    " actual time value...",
};
constexpr Lines kMaximumPeriod[] = {
    " Enter the TIME PERIOD for the Maximum Air Temperature. NOTE: Enter the",
    " actual time value...",
};

// Shared by slots 6 to 9, 11, 12 and 38. Only the question is shared, not its answer: ask calls
// ask_units anew for each of these columns.
const UnitsQuestion* const kTemperature = &kTemperatureUnitsQuestion;

}  // namespace

// The column questions in the order asked. Prompts are reproduced byte for
// byte as users and scripts know them, historic wording included ("colum").
const std::array<ColumnQuestion, kColumnQuestionCount> kColumnQuestions = {{
    // Calendar, clock and pressure: slots 1 to 5.
    {.prompt = " Enter the YEAR data column...",
     .help_topic = help_topic::kNone,
     .line = meta_line::kYearColumn,
     .fixed_units = units::kYear},
    {.prompt = " Enter the DAY OF THE YEAR data column...",
     .help_topic = help_topic::kNone,
     .line = meta_line::kDayColumn,
     .fixed_units = units::kDay},
    {.prompt = " Enter the HOUR OF THE DAY data column...",
     .help_topic = help_topic::kHourColumn,
     .line = meta_line::kHourColumn,
     .fixed_units = units::kHour},
    {.prompt = " Enter the MINUTE OF THE HOUR data column...",
     .help_topic = help_topic::kMinuteColumn,
     .line = meta_line::kMinuteColumn,
     .fixed_units = units::kMinute},
    {.prompt = " Enter the ATMOSPHERIC PRESSURE data column...",
     .help_topic = help_topic::kPressureColumn,
     .line = meta_line::kPressureColumn,
     .fixed_units = units::kMillibar},
    // Air temperature: slots 6 to 9.
    {.prompt = " Enter the AIR TEMPERATURE data column...",
     .help_topic = help_topic::kAirTemperatureColumn,
     .line = meta_line::kAirTemperatureColumn,
     .follow_up = FollowUp::kUnits,
     .units = kTemperature,
     .interlude = &kAirTemperature},
    {.prompt = " Enter the MEAN AIR TEMPERATURE data column...",
     .help_topic = help_topic::kMeanAirTemperatureColumn,
     .line = meta_line::kMeanAirTemperatureColumn,
     .follow_up = FollowUp::kUnitsThenAveraging,
     .units = kTemperature},
    {.prompt = " Enter the MINIMUM AIR TEMPERATURE data column...",
     .help_topic = help_topic::kMinimumMaximumColumn,
     .line = meta_line::kMinimumAirTemperatureColumn,
     .follow_up = FollowUp::kUnitsThenPeriod,
     .units = kTemperature,
     .period_prompt = kMinimumPeriod,
     .period_line = meta_line::kMinimumPeriod,
     .period_name = "TIME PERIOD for the Minimum Air Temperature"},
    {.prompt = " Enter the MAXIMUM AIR TEMPERATURE data column...",
     .help_topic = help_topic::kMinimumMaximumColumn,
     .line = meta_line::kMaximumAirTemperatureColumn,
     .follow_up = FollowUp::kUnitsThenPeriod,
     .units = kTemperature,
     .period_prompt = kMaximumPeriod,
     .period_line = meta_line::kMaximumPeriod,
     .period_name = "TIME PERIOD for the Maximum Air Temperature"},
    // Moisture and wind: slots 10 to 14.
    {.prompt = " Enter the RELATIVE HUMIDITY data column...",
     .help_topic = help_topic::kRelativeHumidityColumn,
     .line = meta_line::kRelativeHumidityColumn,
     .follow_up = FollowUp::kHumidityScale,
     .interlude = &kMoisture},
    {.prompt = " Enter the DEWPOINT TEMPERATURE data column...",
     .help_topic = help_topic::kDewpointColumn,
     .line = meta_line::kDewpointColumn,
     .follow_up = FollowUp::kUnits,
     .units = kTemperature},
    {.prompt = " Enter the DEWPOINT DEPRESSION data column...",
     .help_topic = help_topic::kDewpointColumn,
     .line = meta_line::kDewpointDepressionColumn,
     .follow_up = FollowUp::kUnits,
     .units = kTemperature},
    {.prompt = " Enter the WIND SPEED data column...",
     .help_topic = help_topic::kWindColumn,
     .line = meta_line::kWindSpeedColumn,
     .follow_up = FollowUp::kUnits,
     .units = &kWindSpeedUnitsQuestion},
    {.prompt = " Enter the WIND DIRECTION data column...",
     .help_topic = help_topic::kWindColumn,
     .line = meta_line::kWindDirectionColumn,
     .fixed_units = units::kDecreeArc},
    // Precipitation: slots 15 to 20.
    {.prompt = " Enter the PRECIPITATION RATE data column...",
     .help_topic = help_topic::kPrecipitationAmountColumn,
     .line = meta_line::kPrecipitationRateColumn,
     .follow_up = FollowUp::kUnits,
     .units = &kRateUnitsQuestion,
     .interlude = &kPrecipitation},
    {.prompt = " Enter the PRECIPITATION TYPE data column...",
     .help_topic = help_topic::kPrecipitationTypeColumn,
     .line = meta_line::kPrecipitationTypeColumn,
     .fixed_units = units::kEnumeration},
    {.prompt = " Enter the PRECIPITATION ACCUMULATION data column...",
     .help_topic = help_topic::kPrecipitationAmountColumn,
     .line = meta_line::kPrecipitationAccumulatedColumn,
     .follow_up = FollowUp::kUnits,
     .units = &kAccumulationUnitsQuestion},
    {.prompt = " Enter the SNOW PRECIPITATION RATE data column...",
     .help_topic = help_topic::kPrecipitationAmountColumn,
     .line = meta_line::kSnowRateColumn,
     .follow_up = FollowUp::kUnits,
     .units = &kRateUnitsQuestion},
    {.prompt = " Enter the SNOW PRECIPITATION TYPE data column...",
     .help_topic = help_topic::kPrecipitationTypeColumn,
     .line = meta_line::kSnowTypeColumn,
     .fixed_units = units::kEnumeration},
    {.prompt = " Enter the SNOW PRECIPITATION ACCUMULATION data colum...",
     .help_topic = help_topic::kPrecipitationAmountColumn,
     .line = meta_line::kSnowAccumulatedColumn,
     .name = "SNOW PRECIPITATION ACCUMULATION data column",
     .follow_up = FollowUp::kUnits,
     .units = &kAccumulationUnitsQuestion},
    // Clouds: slots 21 to 29.
    {.prompt = " Enter the LOW CLOUD COVER FRACTION data column...",
     .help_topic = help_topic::kCloudCoverColumn,
     .line = meta_line::kLowCloudCoverColumn,
     .fixed_units = units::kUnitless},
    {.prompt = " Enter the LOW CLOUD COVER TYPE data column...",
     .help_topic = help_topic::kLowCloudTypeColumn,
     .line = meta_line::kLowCloudTypeColumn,
     .fixed_units = units::kEnumeration},
    {.prompt = " Enter the LOW CLOUD COVER HEIGHT data column...",
     .help_topic = help_topic::kCloudHeightColumn,
     .line = meta_line::kLowCloudHeightColumn,
     .follow_up = FollowUp::kUnits,
     .units = &kHeightUnitsQuestion},
    {.prompt = " Enter the MIDDLE CLOUD COVER FRACTION data column...",
     .help_topic = help_topic::kCloudCoverColumn,
     .line = meta_line::kMiddleCloudCoverColumn,
     .fixed_units = units::kUnitless},
    {.prompt = " Enter the MIDDLE CLOUD COVER TYPE data column...",
     .help_topic = help_topic::kMiddleCloudTypeColumn,
     .line = meta_line::kMiddleCloudTypeColumn,
     .fixed_units = units::kEnumeration},
    {.prompt = " Enter the MIDDLE CLOUD COVER HEIGHT data column...",
     .help_topic = help_topic::kCloudHeightColumn,
     .line = meta_line::kMiddleCloudHeightColumn,
     .follow_up = FollowUp::kUnits,
     .units = &kHeightUnitsQuestion},
    {.prompt = " Enter the HIGH CLOUD COVER FRACTION data column...",
     .help_topic = help_topic::kCloudCoverColumn,
     .line = meta_line::kHighCloudCoverColumn,
     .fixed_units = units::kUnitless},
    {.prompt = " Enter the HIGH CLOUD COVER TYPE data column...",
     .help_topic = help_topic::kHighCloudTypeColumn,
     .line = meta_line::kHighCloudTypeColumn,
     .fixed_units = units::kEnumeration},
    {.prompt = " Enter the HIGH CLOUD COVER HEIGHT data column...",
     .help_topic = help_topic::kCloudHeightColumn,
     .line = meta_line::kHighCloudHeightColumn,
     .follow_up = FollowUp::kUnits,
     .units = &kHeightUnitsQuestion},
    // Radiation, solar angles and soil surface: slots 30 to 38.
    {.prompt = " Enter the INCOMING GLOBAL SOLAR RADIATION data column...",
     .help_topic = help_topic::kIncomingSolarColumn,
     .line = meta_line::kGlobalSolarColumn,
     .fixed_units = units::kWattsPerSquareMeter,
     .interlude = &kRadiation},
    {.prompt = " Enter the INCOMING DIRECT SOLAR RADIATION data column...",
     .help_topic = help_topic::kIncomingSolarColumn,
     .line = meta_line::kDirectSolarColumn,
     .fixed_units = units::kWattsPerSquareMeter},
    {.prompt = " Enter the INCOMING DIFFUSE SOLAR RADIATION data column...",
     .help_topic = help_topic::kIncomingSolarColumn,
     .line = meta_line::kDiffuseSolarColumn,
     .fixed_units = units::kWattsPerSquareMeter},
    {.prompt = " Enter the REFLECTED SOLAR RADIATION data column...",
     .help_topic = help_topic::kReflectedSolarColumn,
     .line = meta_line::kReflectedSolarColumn,
     .fixed_units = units::kWattsPerSquareMeter},
    {.prompt = " Enter the DOWNWELLING INFRARED RADIATION data column...",
     .help_topic = help_topic::kDownwellingInfraredColumn,
     .line = meta_line::kDownwellingInfraredColumn,
     .fixed_units = units::kWattsPerSquareMeter},
    {.prompt = " Enter the EMITTED INFRARED RADIATION data column...",
     .help_topic = help_topic::kEmittedInfraredColumn,
     .line = meta_line::kEmittedInfraredColumn,
     .fixed_units = units::kWattsPerSquareMeter},
    {.prompt = " Enter the SOLAR ELEVATION (ZENITH) ANGLE data column...",
     .help_topic = help_topic::kSolarElevationColumn,
     .line = meta_line::kSolarElevationColumn,
     .fixed_units = units::kDegreeArc},
    {.prompt = " Enter the SOLAR ASPECT (AZIMUTH) ANGLE data column...",
     .help_topic = help_topic::kSolarAzimuthColumn,
     .line = meta_line::kSolarAzimuthColumn,
     .fixed_units = units::kDegreeArc},
    {.prompt = " Enter the SOIL SURFACE TEMPERATURE data column...",
     .help_topic = help_topic::kSoilTemperatureColumn,
     .line = meta_line::kSoilTemperatureColumn,
     .follow_up = FollowUp::kUnits,
     .units = kTemperature},
    // Snow pack, hydrometeor and visibility: slots 39 to 44.
    {.prompt = " Enter the SNOW DEPTH data column...",
     .help_topic = help_topic::kSnowDepthColumn,
     .line = meta_line::kSnowDepthColumn,
     .follow_up = FollowUp::kUnits,
     .units = &kLengthUnitsQuestion},
    {.prompt = " Enter the SNOW WATER EQUIVALENT DEPTH data column...",
     .help_topic = help_topic::kSnowDepthColumn,
     .line = meta_line::kSnowWaterEquivalentColumn,
     .follow_up = FollowUp::kUnits,
     .units = &kLengthUnitsQuestion},
    {.prompt = " Enter the SNOW DENSITY data column...",
     .help_topic = help_topic::kSnowDensityColumn,
     .line = meta_line::kSnowDensityColumn,
     .follow_up = FollowUp::kUnits,
     .units = &kDensityUnitsQuestion},
    {.prompt = " Enter the PRECIPITATION DIAMETER data column...",
     .help_topic = help_topic::kPrecipitationDiameterColumn,
     .line = meta_line::kPrecipitationDiameterColumn,
     .follow_up = FollowUp::kUnits,
     .units = &kLengthUnitsQuestion},
    {.prompt = " Enter the VISIBILITY DISTANCE data column...",
     .help_topic = help_topic::kNone,
     .line = meta_line::kVisibilityDistanceColumn,
     .follow_up = FollowUp::kUnits,
     .units = &kDistanceUnitsQuestion},
    {.prompt = " Enter the VISIBILITY TYPE data column...",
     .help_topic = help_topic::kVisibilityTypeColumn,
     .line = meta_line::kVisibilityTypeColumn,
     .fixed_units = units::kEnumeration},
}};

namespace {

void write_interlude(Session& session, const Interlude& interlude) {
  if (interlude.prompt_style) {
    session.console.prompt(interlude.lines);
  } else {
    session.console.notice(interlude.lines);
  }
}

// Runs one table entry from interlude to record. The branch depends on the table alone, not on the
// answer, so a column given the no-data code still gets its follow-up and its record. The switch
// has no default: a new FollowUp value needs a case that writes the record, or its column would go
// unrecorded.
void ask(Session& session, const ColumnQuestion& q, ColumnChecks checks) {
  // Written once per question: after help or a refusal ask_column repeats only the prompt, not
  // this text.
  if (q.interlude) write_interlude(session, *q.interlude);
  // Returns only with an accepted answer, already stored at next_slot. An empty q.name makes it
  // derive the name from the prompt; the snow accumulation entry sets one because the derived name
  // would copy the prompt's "colum".
  ask_column(session, q.prompt, q.help_topic, checks, q.name);
  // Copied by value before any follow-up, because a later question can overwrite the shared
  // integer answer.
  std::int32_t column = session.answers.integer;
  switch (q.follow_up) {
    case FollowUp::kRecord:
      session.meta.write_integer(q.line, column, q.fixed_units);
      break;
    case FollowUp::kUnits:
      // The argument is evaluated before the call, so the units question is answered before the
      // record is written. q.units is null by default and is dereferenced here, so each entry with
      // a units follow-up must set it.
      session.meta.write_integer(q.line, column, ask_units(session, *q.units));
      break;
    case FollowUp::kUnitsThenAveraging:
      session.meta.write_integer(q.line, column, ask_units(session, *q.units));
      // Reads its code into the same integer answer that held the column number. With column 7 and
      // code 3 the shared answer ends as 3, but the record above was already written with 7.
      ask_averaging_period(session);
      break;
    case FollowUp::kUnitsThenPeriod:
      session.meta.write_integer(q.line, column, ask_units(session, *q.units));
      // The length is read into the real answer and gets units of its own, asked separately from
      // those of the temperature.
      ask_period(session, q.period_prompt, q.period_line, q.period_name);
      break;
    case FollowUp::kHumidityScale:
      // Gets neither column nor q.line: ask_humidity_scale takes the number from the shared
      // integer answer and names the relative humidity line itself. No other integer may be read
      // into that answer between ask_column and this call.
      ask_humidity_scale(session);
      break;
  }
}

}  // namespace

// Fills slots 1 to 44 in table order. Only the index is reset here, not the slot contents;
// judge_column also looks at the current slot before it is filled, so the slots are expected to be
// cleared beforehand.
void column_sections(Session& session) {
  ColumnRegistry& registry = session.registry;
  registry.next_slot = 1;
  for (int k = 0; k < kColumnQuestionCount; ++k) {
    // YEAR has no earlier answer to be compared with. From index 1 on repeats are refused: if YEAR
    // took column 1, answering 1 for the DAY matches slot 1 and the question is put again.
    ask(session, kColumnQuestions[k], k == 0 ? ColumnChecks::kFirstColumn : ColumnChecks::kFull);
    // The slot count handed to the listing is the number of questions asked.
    if (k + 1 < kColumnQuestionCount) ++registry.next_slot;
  }
}

}  // namespace mkmta
