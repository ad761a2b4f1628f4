/*
 * Decodes whole meta file texts and compares the result with figures written out by hand: site
 * values with their text and units, parameters assigned to columns, and what stays empty when a
 * value or units keyword cannot be used. The texts come from the valid meta file, which is taken
 * as it is, edited by line number, cut short or changed within one line. Each then passes through
 * read_meta_file and decode_declared_met, and the tests look only at the DeclaredMet that comes
 * out.
 */
#include "checker/rules/declared_met.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/check_texts.h"

namespace mkmta::check {
namespace {

namespace line = meta_line;

using test::meta_with;

DeclaredMet decode(const std::string& text) { return decode_declared_met(read_meta_file(text)); }

// The first `count` lines of `text`.
std::string first_lines(const std::string& text, int count) {
  std::size_t end = 0;
  // Each step moves past one line end, so the cut keeps the line end of the last line. `text` must
  // hold at least `count` of them.
  for (int i = 0; i < count; ++i) end = text.find("\r\n", end) + 2;
  return text.substr(0, end);
}

// `text` with `from` replaced by `to` in line `number`.
std::string replaced_in_line(std::string text, int number, std::string_view from,
                             std::string_view to) {
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) start = text.find("\r\n", start) + 2;
  std::size_t at = text.find(from, start);
  // The match must come before the end of this line, or the edit would land in a later one and the
  // case would test something else. A `from` that is nowhere in the text gives npos, the largest
  // size, and fails here too.
  EXPECT_LT(at, text.find("\r\n", start)) << "line " << number << " has no " << from;
  return text.replace(at, from.size(), to);
}

// The values of the valid meta file (support/check_texts.h), with two
// positions and a maximum period of 12 minutes so that no two are alike.
TEST(DeclaredMet, SiteValuesWithTheirTextAndUnits) {
  DeclaredMet met = decode(
      meta_with({{line::kPositions, 2}, {line::kMaximumPeriod, 12, units::kMinute}}));
  struct Integer {
    const char* name;
    // A pointer to member lets one loop read a different field for each row, through met.*c.field.
    // Integers and reals need separate tables because their member pointers have different types.
    std::optional<DeclaredInteger> DeclaredMet::*field;
    std::int64_t value;
    std::string text, units;
  };
  const Integer integers[] = {
      {"header lines", &DeclaredMet::header_lines, 1, "1", "EDCS_UNITS_UNITLESS"},
      {"sub-header lines", &DeclaredMet::subheader_lines, 0, "0", "EDCS_UNITS_UNITLESS"},
      {"observations", &DeclaredMet::observations, 3, "3", "EDCS_UNITS_UNITLESS"},
      {"data columns", &DeclaredMet::data_columns, 5, "5", "EDCS_UNITS_UNITLESS"},
      {"positions", &DeclaredMet::positions, 2, "2", "EDCS_UNITS_UNITLESS"},
      {"first year", &DeclaredMet::first_year, 2001, "2001", "EDCS_UNITS_YEAR"},
      {"averaging code", &DeclaredMet::averaging_code, 13, "13", "EDCS_UNITS_ENUMERATION"},
  };
  for (const Integer& c : integers) {
    SCOPED_TRACE(c.name);
    const std::optional<DeclaredInteger>& value = met.*c.field;
    // Ends the test here when the field is empty, because the lines below dereference it.
    ASSERT_TRUE(value);
    EXPECT_EQ(value->value, c.value);
    EXPECT_EQ(value->text, c.text);
    EXPECT_EQ(value->units, c.units);
  }
  struct Real {
    const char* name;
    std::optional<DeclaredReal> DeclaredMet::*field;
    double value;
    std::string text, units;
  };
  // Value and text are checked apart because the text keeps the spelling of the file: the latitude
  // is 38.5 as a number but "38.50" as text. The two periods differ in units as well, 24 hours and
  // 12 minutes, so mixing up their lines would show.
  const Real reals[] = {
      {"latitude", &DeclaredMet::latitude, 38.5, "38.50", "EDCS_UNITS_DEGREE_ARC"},
      {"longitude", &DeclaredMet::longitude, -104.25, "-104.25", "EDCS_UNITS_DEGREE_ARC"},
      {"elevation", &DeclaredMet::elevation, 1655, "1655.0", "EDCS_UNITS_METER"},
      {"time offset", &DeclaredMet::time_offset, -7, "-7.0", "EDCS_UNITS_HOUR"},
      {"time step", &DeclaredMet::time_step, 60, "60.0", "EDCS_UNITS_MINUTE"},
      {"missing flag", &DeclaredMet::missing_flag, -999, "-999.0", "EDCS_UNITS_UNITLESS"},
      {"instrument height", &DeclaredMet::instrument_height, 10, "10.0", "EDCS_UNITS_METER"},
      {"minimum period", &DeclaredMet::minimum_period, 24, "24.0", "EDCS_UNITS_HOUR"},
      {"maximum period", &DeclaredMet::maximum_period, 12, "12.0", "EDCS_UNITS_MINUTE"},
  };
  for (const Real& c : reals) {
    SCOPED_TRACE(c.name);
    const std::optional<DeclaredReal>& value = met.*c.field;
    ASSERT_TRUE(value);
    // Exact comparison of doubles works here because the listed values, such as 38.5 and -104.25,
    // have exact binary forms. A new row with a value like 0.1 would depend on how the text is
    // converted.
    EXPECT_EQ(value->value, c.value);
    EXPECT_EQ(value->text, c.text);
    EXPECT_EQ(value->units, c.units);
  }
}

TEST(DeclaredMet, AssignedParametersInFileOrder) {
  DeclaredMet met = decode(test::MetaText().text());
  struct Expected {
    int line;
    std::string keyword;
    std::int64_t column;
    std::string units;
    Quantity quantity;
    TimePart time;
  };
  const Expected expected[] = {
      {15, "EDCS_AC_YEAR_COMMON_ERA", 1, "EDCS_UNITS_YEAR", Quantity::kYear, TimePart::kYear},
      {16, "EDCS_AC_DAY_OF_YEAR", 2, "EDCS_UNITS_DAY", Quantity::kDayOfYear, TimePart::kDay},
      {17, "EDCS_AC_HOUR_OF_DAY", 3, "EDCS_UNITS_HOUR", Quantity::kHourOfDay, TimePart::kHour},
      {19, "EDCS_AC_ATMOSPHERIC_PRESSURE", 5, "EDCS_UNITS_MILLIBAR", Quantity::kPressure,
       TimePart::kNone},
      {20, "EDCS_AC_AIR_TEMPERATURE", 4, "EDCS_UNITS_DEGREE_CELSIUS", Quantity::kAirTemperature,
       TimePart::kNone},
  };
  // The loop below runs over the parameters found and indexes `expected` with the same number, so
  // the sizes must agree first.
  ASSERT_EQ(met.parameters.size(), std::size(expected));
  for (std::size_t i = 0; i < met.parameters.size(); ++i) {
    const DeclaredParameter& found = met.parameters[i];
    SCOPED_TRACE(expected[i].keyword);
    EXPECT_EQ(found.line, expected[i].line);
    EXPECT_EQ(found.keyword, expected[i].keyword);
    EXPECT_EQ(found.column, expected[i].column);
    EXPECT_EQ(found.units, expected[i].units);
    EXPECT_EQ(found.quantity, expected[i].quantity);
    EXPECT_EQ(found.time, expected[i].time);
  }
  EXPECT_EQ(met.parameter_on(line::kAirTemperatureColumn), &met.parameters.back());
  EXPECT_EQ(met.parameter_on(line::kMinuteColumn), nullptr);  // -901
  // The latitude line assigns no column, so it has no parameter to return either.
  EXPECT_EQ(met.parameter_on(line::kLatitude), nullptr);
}

// Whether each optional field holds a value, by name.
#define FIELD(name) {#name, [](const DeclaredMet& met) { return met.name.has_value(); }}
// The optionals differ in type, so each is hidden behind a lambda without captures, which converts
// to a plain function pointer. The names are the members' own spelling, and the `absent` lists
// below must use the same.
const std::pair<std::string_view, bool (*)(const DeclaredMet&)> kFields[] = {
    FIELD(header_lines), FIELD(subheader_lines), FIELD(latitude),       FIELD(longitude),
    FIELD(elevation),    FIELD(time_offset),     FIELD(time_step),      FIELD(missing_flag),
    FIELD(observations), FIELD(data_columns),    FIELD(positions),      FIELD(instrument_height),
    FIELD(first_year),   FIELD(averaging_code),  FIELD(minimum_period), FIELD(maximum_period),
};
#undef FIELD

// Values that cannot be had are left out, and only they.
TEST(DeclaredMet, WhatCannotBeReadIsLeftOut) {
  const std::string valid = test::MetaText().text();
  struct Case {
    std::string name;
    std::string meta;
    std::vector<std::string_view> absent;  // fields without a value
    std::vector<std::pair<int, std::int64_t>> parameters;  // line and column, in order
  };
  const std::vector<std::pair<int, std::int64_t>> kValidColumns = {
      {15, 1}, {16, 2}, {17, 3}, {19, 5}, {20, 4}};
  const Case cases[] = {
      {"valid", valid, {}, kValidColumns},
      {"file ends after line 20", first_lines(valid, 20),
       {"averaging_code", "minimum_period", "maximum_period"}, kValidColumns},
      {"file ends after line 8", first_lines(valid, 8),
       {"observations", "data_columns", "positions", "instrument_height", "first_year",
        "averaging_code", "minimum_period", "maximum_period"},
       {}},
      {"values lost as asterisks",
       meta_with({{line::kInstrumentHeight, 100}, {line::kTimeOffset, -10},
                  {line::kFirstYear, 12345}, {line::kAveragingPeriod, -1000},
                  {line::kPressureColumn, 10000}}),
       {"time_offset", "instrument_height", "first_year", "averaging_code"},
       {{15, 1}, {16, 2}, {17, 3}, {20, 4}}},
      {"a value that is no number", replaced_in_line(valid, line::kLatitude, "38.50", "38.5x"),
       {"latitude"}, kValidColumns},
      {"a column line that is not read",
       replaced_in_line(valid, line::kDayColumn, "EDCS_AC_DAY_OF_YEAR", "EDCS_AC_DAY"), {},
       {{15, 1}, {17, 3}, {19, 5}, {20, 4}}},
      {"-901 declares a parameter absent", meta_with({{line::kAirTemperatureColumn, -901}}),
       {}, {{15, 1}, {16, 2}, {17, 3}, {19, 5}}},
      {"numbers that are no columns are kept",
       meta_with({{line::kHourColumn, -5}, {line::kAirTemperatureColumn, 0},
                  {line::kVisibilityTypeColumn, 9}}),
       {}, {{15, 1}, {16, 2}, {17, -5}, {19, 5}, {20, 0}, {61, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeclaredMet met = decode(c.meta);
    for (const auto& [name, has_value] : kFields) {
      bool absent = std::find(c.absent.begin(), c.absent.end(), name) != c.absent.end();
      // Works both ways: a listed field must be empty and an unlisted one must have a value, so a
      // loss that spreads to other fields fails the case.
      EXPECT_EQ(has_value(met), !absent) << name;
    }
    std::vector<std::pair<int, std::int64_t>> parameters;
    for (const DeclaredParameter& parameter : met.parameters) {
      parameters.emplace_back(parameter.line, parameter.column);
    }
    EXPECT_EQ(parameters, c.parameters);
  }
}

// A units keyword the line may not carry leaves the value, without units.
TEST(DeclaredMet, UnitsALineMayNotCarryAreLeftEmpty) {
  std::string meta = test::MetaText().text();
  // Both replacements are keywords the valid file uses on other lines, days for the day of year
  // and meters for the elevation. They are refused because of the line they stand on, not because
  // they are unknown.
  meta = replaced_in_line(meta, line::kTimeStep, "EDCS_UNITS_MINUTE", "EDCS_UNITS_DAY");
  meta = replaced_in_line(meta, line::kAirTemperatureColumn, "EDCS_UNITS_DEGREE_CELSIUS",
                          "EDCS_UNITS_METER");
  DeclaredMet met = decode(meta);
  ASSERT_TRUE(met.time_step);
  // The number stays as written and is not converted to other units.
  EXPECT_EQ(met.time_step->value, 60);
  EXPECT_EQ(met.time_step->units, "");
  const DeclaredParameter* air_temperature = met.parameter_on(line::kAirTemperatureColumn);
  ASSERT_NE(air_temperature, nullptr);
  EXPECT_EQ(air_temperature->column, 4);
  EXPECT_EQ(air_temperature->units, "");
}

}  // namespace
}  // namespace mkmta::check
