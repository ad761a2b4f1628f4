// Every line of a meta file in file order: attribute keyword, value kind,
// field width and the units keywords the line may carry.
#include "metafile/catalogue.h"
#include "metafile/units_keywords.h"

#include <stdexcept>
#include <string>

namespace mkmta {
namespace {

using Units = std::string_view;

// These lists are named constants because the units member of a CatalogueLine is a span, which
// points at the keywords without owning them. This one serves the counts, the missing flag and the
// three cloud cover lines. kind_of_units files it as a ratio together with percent, so a cloud
// cover column named with "%" still finds its line, although unit_agrees does not take percent for
// unitless.
constexpr Units kUnitless[] = {units::kUnitless};
constexpr Units kDegreeArc[] = {units::kDegreeArc};
constexpr Units kFootOrMeter[] = {units::kFoot, units::kMeter};
constexpr Units kHour[] = {units::kHour};
constexpr Units kHourOrMinute[] = {units::kHour, units::kMinute};
constexpr Units kYear[] = {units::kYear};
constexpr Units kDay[] = {units::kDay};
constexpr Units kMinute[] = {units::kMinute};
constexpr Units kMillibar[] = {units::kMillibar};
// Shared by seven lines: 20, 21, 23, 25, 28, 29 and 55. A keyword added here is admitted on all of
// them, and it also needs a row in kind_of_units, or lines_measuring will not count it as a
// temperature.
constexpr Units kTemperatureUnits[] = {
    units::kFahrenheit,
    units::kCelsius,
    units::kKelvin,
};
// For lines that hold a code and not a measurement. No named unit has the kind K::kCode, so a unit
// in a column name rules these lines out: "cloud low type (km)" leaves no line.
constexpr Units kEnumeration[] = {units::kEnumeration};
constexpr Units kPeriodUnits[] = {units::kDay, units::kMinute, units::kHour};
constexpr Units kHumidityUnits[] = {units::kUnitless, units::kPercent};
// Knots, mph and km/h have no keyword here. A column named with one of them is still recognised as
// a wind speed by its kind, but unit_agrees then answers false.
constexpr Units kWindSpeedUnits[] = {units::kFeetPerSecond, units::kMetersPerSecond};
constexpr Units kDecreeArc[] = {units::kDecreeArc};
constexpr Units kRateUnits[] = {
    units::kFeetPerHour,
    units::kInchesPerHour,
    units::kMetersPerHour,
    units::kMillimetersPerHour,
};
// For accumulations, snow depth, water equivalent and precipitation diameter. Kilometers and miles
// are lengths too, so a name with "km" passes the test by kind, and only the comparison of
// keywords turns it down.
constexpr Units kLengthUnits[] = {
    units::kCentimeter,
    units::kFoot,
    units::kInch,
    units::kMeter,
    units::kMillimeter,
};
constexpr Units kHeightUnits[] = {units::kMile, units::kKilometer};
constexpr Units kWattsPerSquareMeter[] = {units::kWattsPerSquareMeter};
constexpr Units kDensityUnits[] = {
    units::kPoundsPerCubicFoot,
    units::kKilogramsPerCubicMeter,
    units::kGramsPerCubicCentimeter,
};
// The same two keywords as kHeightUnits in the other order. lines_measuring asks whether some
// keyword matches, so the order makes no difference there.
constexpr Units kDistanceUnits[] = {units::kKilometer, units::kMile};

// Index 0 holds line 1. Lines 25 and 26 name the maximum like lines 23 and
// 24 name the minimum. Only the elevation (line 5) is one column wider in feet.
const std::array<CatalogueLine, kCatalogueLines> kCatalogue = {{
    {.number = meta_line::kHeaderLines, .keyword = "NHRD_LINES", .kind = ValueKind::kInteger, .width = 2, .units = kUnitless},
    {.number = meta_line::kSubHeaderLines, .keyword = "NSUBHRD_LINES", .kind = ValueKind::kInteger, .width = 2, .units = kUnitless},
    {.number = meta_line::kLatitude, .keyword = "EDCS_AC_SPATIAL_GEODETIC_LATITUDE", .kind = ValueKind::kReal2, .width = 6, .units = kDegreeArc},
    {.number = meta_line::kLongitude, .keyword = "EDCS_AC_SPATIAL_GEODETIC_LONGITUDE", .kind = ValueKind::kReal2, .width = 7, .units = kDegreeArc},
    {.number = meta_line::kElevation, .keyword = "EDCS_CC_TERRAIN_ELEVATION", .kind = ValueKind::kReal1, .width = 6, .units = kFootOrMeter, .wide_units = units::kFoot, .wide_width = 7},
    {.number = meta_line::kTimeOffset, .keyword = "GMT-LOCAL_TIME", .kind = ValueKind::kReal1, .width = 4, .units = kHour},
    {.number = meta_line::kTimeStep, .keyword = "TIME_STEP", .kind = ValueKind::kReal1, .width = 4, .units = kHourOrMinute},
    {.number = meta_line::kMissingFlag, .keyword = "MISSING_FLAG", .kind = ValueKind::kReal1, .width = 7, .units = kUnitless},
    {.number = meta_line::kObservations, .keyword = "NO_OBSERVATIONS", .kind = ValueKind::kInteger, .width = 7, .units = kUnitless},
    {.number = meta_line::kDataColumns, .keyword = "NO_DATA_COLUMNS", .kind = ValueKind::kInteger, .width = 3, .units = kUnitless},
    {.number = meta_line::kPositions, .keyword = "NO_POSITIONS", .kind = ValueKind::kInteger, .width = 3, .units = kUnitless},
    {.number = meta_line::kInstrumentHeight, .keyword = "INSTRUMENT_HEIGHT", .kind = ValueKind::kReal1, .width = 4, .units = kFootOrMeter},
    {.number = meta_line::kFirstYear, .keyword = "EDCS_AC_YEAR_COMMON_ERA", .kind = ValueKind::kInteger, .width = 4, .units = kYear},
    {.number = meta_line::kSeparator},
    {.number = meta_line::kYearColumn, .keyword = "EDCS_AC_YEAR_COMMON_ERA", .kind = ValueKind::kInteger, .width = 4, .units = kYear},
    {.number = meta_line::kDayColumn, .keyword = "EDCS_AC_DAY_OF_YEAR", .kind = ValueKind::kInteger, .width = 4, .units = kDay},
    {.number = meta_line::kHourColumn, .keyword = "EDCS_AC_HOUR_OF_DAY", .kind = ValueKind::kInteger, .width = 4, .units = kHour},
    {.number = meta_line::kMinuteColumn, .keyword = "EDCS_AC_MINUTE_OF_HOUR", .kind = ValueKind::kInteger, .width = 4, .units = kMinute},
    {.number = meta_line::kPressureColumn, .keyword = "EDCS_AC_ATMOSPHERIC_PRESSURE", .kind = ValueKind::kInteger, .width = 4, .units = kMillibar},
    {.number = meta_line::kAirTemperatureColumn, .keyword = "EDCS_AC_AIR_TEMPERATURE", .kind = ValueKind::kInteger, .width = 4, .units = kTemperatureUnits},
    {.number = meta_line::kMeanAirTemperatureColumn, .keyword = "EDCS_AC_AIR_TEMPERATURE_MEAN", .kind = ValueKind::kInteger, .width = 4, .units = kTemperatureUnits},
    {.number = meta_line::kAveragingPeriod, .keyword = "EDCS_AC_AVERAGING_PERIOD", .kind = ValueKind::kInteger, .width = 4, .units = kEnumeration},
    {.number = meta_line::kMinimumAirTemperatureColumn, .keyword = "EDCS_AC_AIR_TEMPERATURE_MINIMUM", .kind = ValueKind::kInteger, .width = 4, .units = kTemperatureUnits},
    {.number = meta_line::kMinimumPeriod, .keyword = "EDCS_AC_AIR_TEMPERATURE_MINIMUM_PERIOD", .kind = ValueKind::kReal1, .width = 5, .units = kPeriodUnits},
    {.number = meta_line::kMaximumAirTemperatureColumn, .keyword = "EDCS_AC_AIR_TEMPERATURE_MAXIMUM", .kind = ValueKind::kInteger, .width = 4, .units = kTemperatureUnits},
    {.number = meta_line::kMaximumPeriod, .keyword = "EDCS_AC_AIR_TEMPERATURE_MAXIMUM_PERIOD", .kind = ValueKind::kReal1, .width = 5, .units = kPeriodUnits},
    {.number = meta_line::kRelativeHumidityColumn, .keyword = "EDCS_AC_RELATIVE_HUMIDITY", .kind = ValueKind::kInteger, .width = 4, .units = kHumidityUnits},
    {.number = meta_line::kDewpointColumn, .keyword = "EDCS_AC_DEWPOINT_TEMPERATURE", .kind = ValueKind::kInteger, .width = 4, .units = kTemperatureUnits},
    {.number = meta_line::kDewpointDepressionColumn, .keyword = "EDCS_AC_DEWPOINT_DEPRESSION", .kind = ValueKind::kInteger, .width = 4, .units = kTemperatureUnits},
    {.number = meta_line::kWindSpeedColumn, .keyword = "EDCS_AC_WIND_SPEED", .kind = ValueKind::kInteger, .width = 4, .units = kWindSpeedUnits},
    {.number = meta_line::kWindDirectionColumn, .keyword = "EDCS_AC_WIND_DIRECTION", .kind = ValueKind::kInteger, .width = 4, .units = kDecreeArc},
    {.number = meta_line::kPrecipitationRateColumn, .keyword = "EDCS_AC_PRECIPITATION_RATE", .kind = ValueKind::kInteger, .width = 4, .units = kRateUnits},
    {.number = meta_line::kPrecipitationTypeColumn, .keyword = "EDCS_AC_PRECIPITATION_TYPE", .kind = ValueKind::kInteger, .width = 4, .units = kEnumeration},
    {.number = meta_line::kPrecipitationAccumulatedColumn, .keyword = "EDCS_AC_PRECIPITATION_ACCUMULATED", .kind = ValueKind::kInteger, .width = 4, .units = kLengthUnits},
    {.number = meta_line::kSnowRateColumn, .keyword = "EDCS_AC_PRECIPITATION_RATE_SNOW", .kind = ValueKind::kInteger, .width = 4, .units = kRateUnits},
    {.number = meta_line::kSnowTypeColumn, .keyword = "EDCS_AC_PRECIPITATION_TYPE_SNOW", .kind = ValueKind::kInteger, .width = 4, .units = kEnumeration},
    {.number = meta_line::kSnowAccumulatedColumn, .keyword = "EDCS_AC_PRECIPITATION_ACCUMULATED_SNOW", .kind = ValueKind::kInteger, .width = 4, .units = kLengthUnits},
    {.number = meta_line::kLowCloudCoverColumn, .keyword = "EDCS_AC_CLOUD_COVER_FRACTION_LOW", .kind = ValueKind::kInteger, .width = 4, .units = kUnitless},
    {.number = meta_line::kLowCloudTypeColumn, .keyword = "EDCS_AC_CLOUD_LOW_TYPE", .kind = ValueKind::kInteger, .width = 4, .units = kEnumeration},
    {.number = meta_line::kLowCloudHeightColumn, .keyword = "EDCS_AC_CLOUD_BASE_HEIGHT_LOW_LEVEL", .kind = ValueKind::kInteger, .width = 4, .units = kHeightUnits},
    {.number = meta_line::kMiddleCloudCoverColumn, .keyword = "EDCS_AC_CLOUD_COVER_FRACTION_MIDDLE", .kind = ValueKind::kInteger, .width = 4, .units = kUnitless},
    {.number = meta_line::kMiddleCloudTypeColumn, .keyword = "EDCS_AC_CLOUD_MIDDLE_TYPE", .kind = ValueKind::kInteger, .width = 4, .units = kEnumeration},
    {.number = meta_line::kMiddleCloudHeightColumn, .keyword = "EDCS_AC_CLOUD_BASE_HEIGHT_MIDDLE_LEVEL", .kind = ValueKind::kInteger, .width = 4, .units = kHeightUnits},
    {.number = meta_line::kHighCloudCoverColumn, .keyword = "EDCS_AC_CLOUD_COVER_FRACTION_HIGH", .kind = ValueKind::kInteger, .width = 4, .units = kUnitless},
    {.number = meta_line::kHighCloudTypeColumn, .keyword = "EDCS_AC_CLOUD_HIGH_TYPE", .kind = ValueKind::kInteger, .width = 4, .units = kEnumeration},
    {.number = meta_line::kHighCloudHeightColumn, .keyword = "EDCS_AC_CLOUD_BASE_HEIGHT_HIGH_LEVEL", .kind = ValueKind::kInteger, .width = 4, .units = kHeightUnits},
    {.number = meta_line::kGlobalSolarColumn, .keyword = "RADIATION_SOLAR_GLOBAL", .kind = ValueKind::kInteger, .width = 4, .units = kWattsPerSquareMeter},
    {.number = meta_line::kDirectSolarColumn, .keyword = "EDCS_AC_RADIATION_SOLAR_DIRECT", .kind = ValueKind::kInteger, .width = 4, .units = kWattsPerSquareMeter},
    {.number = meta_line::kDiffuseSolarColumn, .keyword = "EDCS_AC_RADIATION_SOLAR_DIFFUSED", .kind = ValueKind::kInteger, .width = 4, .units = kWattsPerSquareMeter},
    {.number = meta_line::kReflectedSolarColumn, .keyword = "RADIATION_SOLAR_REFLECTED", .kind = ValueKind::kInteger, .width = 4, .units = kWattsPerSquareMeter},
    {.number = meta_line::kDownwellingInfraredColumn, .keyword = "EDCS_AC_RADIATION_HEAT_FLUX_INFRARED", .kind = ValueKind::kInteger, .width = 4, .units = kWattsPerSquareMeter},
    {.number = meta_line::kEmittedInfraredColumn, .keyword = "RADIATION_HEAT_FLUX_INFRARED_REFLECTED", .kind = ValueKind::kInteger, .width = 4, .units = kWattsPerSquareMeter},
    {.number = meta_line::kSolarElevationColumn, .keyword = "EDCS_AC_ANGLE_ELEVATION_SOLAR_HORIZONTAL", .kind = ValueKind::kInteger, .width = 4, .units = kDegreeArc},
    {.number = meta_line::kSolarAzimuthColumn, .keyword = "EDCS_AC_ANGLE_AZIMUTH_SOLAR_TRUE_NORTH", .kind = ValueKind::kInteger, .width = 4, .units = kDegreeArc},
    {.number = meta_line::kSoilTemperatureColumn, .keyword = "EDCS_AC_SOIL_TEMPERATURE_SURFACE_LAYER", .kind = ValueKind::kInteger, .width = 4, .units = kTemperatureUnits},
    {.number = meta_line::kSnowDepthColumn, .keyword = "EDCS_AC_PRECIPITATION_SNOW_DEPTH", .kind = ValueKind::kInteger, .width = 4, .units = kLengthUnits},
    {.number = meta_line::kSnowWaterEquivalentColumn, .keyword = "EDCS_AC_PRECIPITATION_SNOW_DEPTH_EQUIVALENT", .kind = ValueKind::kInteger, .width = 4, .units = kLengthUnits},
    {.number = meta_line::kSnowDensityColumn, .keyword = "EDCS_AC_DENSITY_MATERIAL", .kind = ValueKind::kInteger, .width = 4, .units = kDensityUnits},
    {.number = meta_line::kPrecipitationDiameterColumn, .keyword = "PRECIPITATION_DIAMETER", .kind = ValueKind::kInteger, .width = 4, .units = kLengthUnits},
    {.number = meta_line::kVisibilityDistanceColumn, .keyword = "VISIBILITY_DISTANCE", .kind = ValueKind::kInteger, .width = 4, .units = kDistanceUnits},
    {.number = meta_line::kVisibilityTypeColumn, .keyword = "VISIBILITY_TYPE", .kind = ValueKind::kInteger, .width = 4, .units = kEnumeration},
}};

}  // namespace

// Looks a line up by its position in kCatalogue. The result refers to the static table itself, so
// it can be kept without a copy.
const CatalogueLine& catalogue_line(int number) {
  // The index below is not checked by std::array, so both ends are tested here: 0 and 62 throw, 1
  // and 61 pass.
  if (number < 1 || number > kCatalogueLines) {
    throw std::out_of_range("no meta file line " + std::to_string(number));
  }
  return kCatalogue[number - 1];
}

// Gives the elevation 7 columns in feet and 6 in meters. It does not check that the line may carry
// the units: a keyword that is not in its list simply gets the ordinary width, and the separator
// gets 0.
int field_width(const CatalogueLine& line, std::string_view units) {
  // An empty wide_units means that the line has one width. Without the first test, a call with
  // empty units would match it and return a wide_width of 0.
  if (!line.wide_units.empty() && units == line.wide_units) return line.wide_width;
  return line.width;
}

// The ends differ so that the last digit before the decimal point stays in column 55 for all three
// kinds of number. Together with the width this gives the field: the latitude, 6 wide and ending
// in 58, covers columns 53 to 58.
int field_end_column(ValueKind kind) {
  switch (kind) {
    case ValueKind::kInteger:
      return 55;
    // The point and one decimal take columns 56 and 57.
    case ValueKind::kReal1:
      return 57;
    // The second decimal takes one column more, 58.
    case ValueKind::kReal2:
      return 58;
    // The separator has no value field and leaves the switch for the 0 below. Without a default
    // case, a compiler that warns about unhandled enumerators will point here when a kind is
    // added.
    case ValueKind::kSeparator:
      break;
  }
  // No column is numbered 0, so a caller can tell this result from a real end column.
  return 0;
}

}  // namespace mkmta
