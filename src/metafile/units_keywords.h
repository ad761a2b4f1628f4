/*
 * Gives the units keywords as named constants for code that chooses or compares units. Comparisons
 * go by content: check_units in record_writer.cpp refuses a keyword that does not match the
 * catalogue entry's list character for character. column_questions.cpp writes several of these
 * keywords out itself, so a spelling changed here has to change there too.
 */
#pragma once

#include <string_view>

// Every units keyword a meta file may carry, each spelled once. Written to
// the file exactly as here, historic spellings included: wind direction's
// EDCS_UNITS_DECREE_ARC is not a typo to fix, models look for it.
namespace mkmta::units {

inline constexpr std::string_view kUnitless = "EDCS_UNITS_UNITLESS";
inline constexpr std::string_view kPercent = "EDCS_UNITS_PERCENT";
inline constexpr std::string_view kEnumeration = "EDCS_UNITS_ENUMERATION";
inline constexpr std::string_view kDegreeArc = "EDCS_UNITS_DEGREE_ARC";
// Not interchangeable with kDegreeArc: the wind direction question sends this text, the two solar
// angle questions the other.
inline constexpr std::string_view kDecreeArc = "EDCS_UNITS_DECREE_ARC";
inline constexpr std::string_view kYear = "EDCS_UNITS_YEAR";
inline constexpr std::string_view kDay = "EDCS_UNITS_DAY";
inline constexpr std::string_view kHour = "EDCS_UNITS_HOUR";
// Minute, hour and day form the chain that overflow_warning.cpp climbs to find a larger unit: 1440
// minutes become 24 hours, then 1 day.
inline constexpr std::string_view kMinute = "EDCS_UNITS_MINUTE";
inline constexpr std::string_view kMillibar = "EDCS_UNITS_MILLIBAR";
inline constexpr std::string_view kFahrenheit = "EDCS_UNITS_DEGREE_FAHRENHEIT";
inline constexpr std::string_view kCelsius = "EDCS_UNITS_DEGREE_CELSIUS";
inline constexpr std::string_view kKelvin = "EDCS_UNITS_KELVIN";
inline constexpr std::string_view kFeetPerSecond = "EDCS_UNITS_FEET_PER_SECOND";
inline constexpr std::string_view kMetersPerSecond = "EDCS_UNITS_METERS_PER_SECOND";
inline constexpr std::string_view kFeetPerHour = "EDCS_UNITS_FEET_PER_HOUR";
inline constexpr std::string_view kInchesPerHour = "EDCS_UNITS_INCHES_PER_HOUR";
inline constexpr std::string_view kMetersPerHour = "EDCS_UNITS_METERS_PER_HOUR";
inline constexpr std::string_view kMillimetersPerHour = "EDCS_UNITS_MILLIMETERS_PER_HOUR";
inline constexpr std::string_view kMillimeter = "EDCS_UNITS_MILLIMETER";
inline constexpr std::string_view kCentimeter = "EDCS_UNITS_CENTIMETER";
inline constexpr std::string_view kInch = "EDCS_UNITS_INCH";
inline constexpr std::string_view kFoot = "EDCS_UNITS_FOOT";
inline constexpr std::string_view kMeter = "EDCS_UNITS_METER";
inline constexpr std::string_view kKilometer = "EDCS_UNITS_KILOMETER";
inline constexpr std::string_view kMile = "EDCS_UNITS_MILE";
inline constexpr std::string_view kWattsPerSquareMeter = "EDCS_UNITS_WATTS_PER_SQUARE_METER";
inline constexpr std::string_view kPoundsPerCubicFoot = "EDCS_UNITS_POUNDS_PER_CUBIC_FOOT";
inline constexpr std::string_view kKilogramsPerCubicMeter = "EDCS_UNITS_KILOGRAMS_PER_CUBIC_METER";
// The longest keyword, 37 characters: its record takes 60 + 37 + 2 = 99 bytes of the 160 in
// RecordBuffer.
inline constexpr std::string_view kGramsPerCubicCentimeter = "EDCS_UNITS_GRAMS_PER_CUBIC_CENTIMETER";

}  // namespace mkmta::units
