// The column lines guessed from a names line, worked out by hand from what
// the word table of column names documents: a name plainly names one line
// or nothing, the unit it names is taken where the line's units question
// offers it, and a unit a meta file cannot declare is left to convert.

#include "answers/draft/column_guesses.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "answers/sheet/line_rules.h"
#include "metafile/units_keywords.h"

namespace mkmta::answers {
namespace {

namespace ml = meta_line;

struct Guess {
  std::string column;
  std::string_view units;
  std::string remark_has = {};
};

struct NamesCase {
  std::string what;
  std::string header;  // the lines above one data row of `fields` numbers
  int fields;
  std::map<int, Guess> guesses;  // every other column line is -901
  // Lines left -901 with a note: a name that may be them, not plainly.
  std::map<int, std::string> notes = {};
  char separator = ' ';  // of the data rows
  std::string rows = {};  // the data rows; two rows of 1 to `fields` when empty
};

std::string numbers(int count, char separator = ' ') {
  std::string row;
  for (int i = 1; i <= count; ++i) row += (i > 1 ? std::string(1, separator) : "") + std::to_string(i);
  return row + "\n";
}

const std::string kPrecipIn = "column 5 'precip_in' names precipitation but not which line: answer 5 here if it is this one";

TEST(ColumnGuesses, NamesLinesGuessedByHand) {
  const NamesCase cases[] = {
      {"names with units in brackets",
       "Year,DOY,Hour,Minute,\"Temp (C)\",\"RH (%)\",\"Wind Speed (m/s)\",\"Wind Dir (deg)\","
       "\"Pressure (mb)\",\"GHI (W/m^2)\"\n",
       10,
       {{ml::kYearColumn, {"1", units::kYear, "column 1 'Year'"}},
        {ml::kDayColumn, {"2", units::kDay}},
        {ml::kHourColumn, {"3", units::kHour}},
        {ml::kMinuteColumn, {"4", units::kMinute}},
        {ml::kAirTemperatureColumn, {"5", units::kCelsius, "column 5 'Temp (C)'"}},
        {ml::kRelativeHumidityColumn, {"6", units::kPercent}},
        {ml::kWindSpeedColumn, {"7", units::kMetersPerSecond}},
        {ml::kWindDirectionColumn, {"8", units::kDecreeArc}},
        {ml::kPressureColumn, {"9", units::kMillibar}},
        {ml::kGlobalSolarColumn, {"10", units::kWattsPerSquareMeter, "column 10 'GHI (W/m^2)'"}}}},
      // temp_f: Fahrenheit, offered. wind_mph: no keyword for mph, the
      // line's first units and a factor. pres_kpa: millibars are fixed.
      // precip_in: a rate or an accumulation (inches, not a type), no
      // plain line: not clear, and both lines say it may be them.
      {"units as suffixes",
       "temp_f wind_mph pres_kpa dewpt_c precip_in\n",
       5,
       {{ml::kAirTemperatureColumn, {"1", units::kFahrenheit}},
        {ml::kWindSpeedColumn,
         {"2", units::kMetersPerSecond, "in mph, which a meta file cannot declare: multiply by 0.44704"}},
        {ml::kPressureColumn, {"3", units::kMillibar, "in kPa, which a meta file cannot declare: multiply by 10"}},
        {ml::kDewpointColumn, {"4", units::kCelsius}}},
       {{ml::kPrecipitationRateColumn, kPrecipIn},
        {ml::kPrecipitationAccumulatedColumn, kPrecipIn}}},
      // station_id and foo hold unknown words, t and min say too little
      // alone; temp names the air temperature without units, and its
      // values (5) are below Kelvin's 183 to 335: Celsius, the first of
      // the other units they fit, to be checked.
      {"names that are not clear",
       "station_id foo t min temp\n",
       5,
       {{ml::kAirTemperatureColumn,
         {"5", units::kCelsius,
          "column 5 'temp'; values 5 to 5 cannot be EDCS_UNITS_KELVIN: EDCS_UNITS_DEGREE_CELSIUS assumed, "
          "check it"}}}},
      {"duplicate names: the first column",
       "hour temp_c Temperature_F hour\n",
       4,
       {{ml::kHourColumn, {"1", units::kHour}},
        {ml::kAirTemperatureColumn, {"2", units::kCelsius}}}},
      {"tmax and tmin name their own lines",
       "tmax tmin\n",
       2,
       {{ml::kMaximumAirTemperatureColumn, {"1", units::kCelsius, "assumed, check it"}},
        {ml::kMinimumAirTemperatureColumn, {"2", units::kCelsius, "assumed, check it"}}}},
      {"no header at all", "", 3, {}},
      // Blanks separate fields as in the rows: unquoted, these are four
      // fields over rows of two, so no names line.
      {"unquoted names with blanks", "Temp (C),Wind Speed (m/s)\n", 2, {}},
      // A line of units under the names has their field count too; the
      // names line is the one that names parameters.
      {"a units line under the names", "hour temp wind_speed\nh C m/s\n", 3,
       {{ml::kHourColumn, {"1", units::kHour}},
        {ml::kAirTemperatureColumn, {"2", units::kCelsius}},
        {ml::kWindSpeedColumn, {"3", units::kMetersPerSecond}}}},
      {"more names than fields", "year day hour temp\n", 3, {}},
      // One name fewer than fields: R's write.csv puts the row names in
      // front without a name, so the names are those of columns 2 on.
      {"row names in front, unnamed", "\"year\",\"doy\",\"rh_pct\"\n", 4,
       {{ml::kYearColumn, {"2", units::kYear, "column 2 'year'"}},
        {ml::kDayColumn, {"3", units::kDay, "column 3 'doy'"}},
        {ml::kRelativeHumidityColumn, {"4", units::kPercent, "column 4 'rh_pct'"}}},
       {},
       ',',
       "\"1\",2001,1,80\n\"2\",2001,2,82\n"},
      // Under comma-separated rows the names are cut by commas alone, as
      // a CSV file means them.
      {"unquoted CSV names with blanks", "Temp (C),Wind Speed (m/s), RH [%] \n", 3,
       {{ml::kAirTemperatureColumn, {"1", units::kCelsius, "column 1 'Temp (C)'"}},
        {ml::kWindSpeedColumn, {"2", units::kMetersPerSecond, "column 2 'Wind Speed (m/s)'"}},
        {ml::kRelativeHumidityColumn, {"3", units::kPercent, "column 3 'RH [%]'"}}},
       {},
       ','},
      // Units from the values where the name says none, by the hard
      // limits: temperature 183 to 335 K, pressure 300 to 1100 hPa,
      // relative humidity 0 to 104 %, within 0 to 1 a fraction. The usual
      // missing flags are left out.
      {"Kelvin, pascals and a fraction by their values", "temp pres rh\n", 3,
       {{ml::kAirTemperatureColumn,
         {"1", units::kKelvin, "column 1 'temp'; values 285.2 to 290.1: EDCS_UNITS_KELVIN by their range"}},
        {ml::kPressureColumn,
         {"2", units::kMillibar,
          "values 100900 to 101325 fit Pa only, which a meta file cannot declare: divide by 100 to have "
          "EDCS_UNITS_MILLIBAR"}},
        {ml::kRelativeHumidityColumn,
         {"3", units::kUnitless, "values 0.45 to 0.87 within 0 to 1, a fraction: EDCS_UNITS_UNITLESS"}}},
       {}, ' ', "285.2 101325 0.45\n-999 -999 -999\n290.1 100900 0.87\n"},
      // 98.6 is above Celsius' 61.85; 295 hPa is below 300 hPa.
      {"Fahrenheit, kilopascals and inches of mercury by their values", "temp pressure dewpt\n", 3,
       {{ml::kAirTemperatureColumn, {"1", units::kFahrenheit, "values 75.2 to 98.6: EDCS_UNITS_DEGREE_FAHRENHEIT by their range"}},
        {ml::kPressureColumn, {"2", units::kMillibar, "values 98.5 to 101.2 fit kPa only"}},
        {ml::kDewpointColumn, {"3", units::kCelsius, "assumed, check it"}}},
       {}, ' ', "75.2 98.5 10\n98.6 101.2 12\n"},
      {"inches of mercury by their values", "pressure\n", 1,
       {{ml::kPressureColumn, {"1", units::kMillibar, "values 29.5 to 30.2 fit inHg only"}}},
       {}, ' ', "29.5\n30.2\n"},
      // 30.5 to 31 kPa and inHg both fit: nothing told, no note.
      {"values that fit two units tell nothing", "pressure\n", 1,
       {{ml::kPressureColumn, {"1", units::kMillibar, "column 1 'pressure'"}}},
       {}, ' ', "30.5\n31\n"},
      // Metres are not offered for visibility: kilometres, the units a
      // factor reaches, with the factor.
      {"a unit the line takes only after a factor", "\"Hvis (m)\",\"CeilHgt (km)\"\n", 2,
       {{ml::kVisibilityDistanceColumn,
         {"1", units::kKilometer,
          "column 1 'Hvis (m)'; it is in m, which this line does not take: divide by 1000 to have "
          "EDCS_UNITS_KILOMETER"}}},
       {}, ',', "16100,1.37\n12900,1.07\n"},
      // The usual short names; units from the values where they tell:
      // 1013 hPa fits millibars only, -2.8 °C is no Kelvin but may be
      // Celsius or Fahrenheit, 77 to 80 % is above a fraction's 1.04.
      {"short names", "yr,doy,hhmm,ws,wd,slp,dewpt,rh,ghi\n", 9,
       {{ml::kYearColumn, {"1", units::kYear}},
        {ml::kDayColumn, {"2", units::kDay}},
        {ml::kHourColumn, {"3", units::kHour, "column 3 'hhmm'"}},
        {ml::kWindSpeedColumn,
         {"4", units::kMetersPerSecond, "column 4 'ws'; no units in the name: EDCS_UNITS_METERS_PER_SECOND assumed, check it"}},
        {ml::kWindDirectionColumn, {"5", units::kDecreeArc}},
        {ml::kPressureColumn, {"6", units::kMillibar, "column 6 'slp'; values 1013 to 1013.2: EDCS_UNITS_MILLIBAR by their range"}},
        {ml::kDewpointColumn,
         {"7", units::kCelsius,
          "column 7 'dewpt'; values -2.8 to -2.5 cannot be EDCS_UNITS_KELVIN: EDCS_UNITS_DEGREE_CELSIUS assumed, check it"}},
        {ml::kRelativeHumidityColumn, {"8", units::kPercent, "column 8 'rh'; values 77 to 80: EDCS_UNITS_PERCENT by their range"}},
        {ml::kGlobalSolarColumn, {"9", units::kWattsPerSquareMeter, "column 9 'ghi'"}}},
       {}, ',', "2012,1,0100,3.1,200,1013.2,-2.5,77,0\n2012,1,0200,2.8,210,1013,-2.8,80,0\n"},
      // "min" alone is a minute or a minimum: neither.
      {"min alone names no minute", "year,day,hour,min\n", 4,
       {{ml::kYearColumn, {"1", units::kYear}},
        {ml::kDayColumn, {"2", units::kDay}},
        {ml::kHourColumn, {"3", units::kHour}}},
       {},
       ','},
  };
  for (const NamesCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text =
        c.header + (c.rows.empty() ? numbers(c.fields, c.separator) + numbers(c.fields, c.separator) : c.rows);
    MetLayout layout = read_met_layout(text);
    AnswerSheet sheet;
    guess_columns(layout, sheet);
    for (int line = 1; line <= kCatalogueLines; ++line) {
      if (line_rule(line).kind != AnswerKind::kColumn) continue;
      const LineAnswer& answer = sheet.lines[static_cast<std::size_t>(line)];
      auto guess = c.guesses.find(line);
      if (guess == c.guesses.end()) {
        EXPECT_EQ(answer.value, "-901") << described_line(line) << ": " << answer.remark;
        auto note = c.notes.find(line);
        if (note == c.notes.end()) {
          EXPECT_TRUE(answer.remark.empty()) << described_line(line) << ": " << answer.remark;
        } else {
          EXPECT_EQ(answer.remark, note->second) << described_line(line);
        }
        continue;
      }
      EXPECT_EQ(answer.value, guess->second.column) << described_line(line);
      EXPECT_EQ(answer.units, guess->second.units) << described_line(line);
      EXPECT_NE(answer.remark.find(guess->second.remark_has), std::string::npos)
          << described_line(line) << ": " << answer.remark;
    }
  }
}

TEST(ColumnGuesses, ColumnsLeftOutGetTheLinesFirstUnits) {
  const std::string text = numbers(2);
  MetLayout layout = read_met_layout(text);
  AnswerSheet sheet;
  guess_columns(layout, sheet);
  EXPECT_EQ(sheet.lines[ml::kWindSpeedColumn].units, units::kMetersPerSecond);
  EXPECT_EQ(sheet.lines[ml::kAirTemperatureColumn].units, units::kKelvin);
  EXPECT_EQ(sheet.lines[ml::kPressureColumn].units, units::kMillibar);
  EXPECT_EQ(sheet.lines[ml::kRelativeHumidityColumn].units, units::kPercent);
}

}  // namespace
}  // namespace mkmta::answers
