// Every line of a meta file in file order: attribute keyword, value kind,
// field width and the units keywords the line may carry.
#include "metafile/catalogue.h"

#include <stdexcept>
#include <string>

namespace mkmta {
namespace {

using Units = std::string_view;

constexpr Units kUnitless[] = {"EDCS_UNITS_UNITLESS"};
constexpr Units kDegreeArc[] = {"EDCS_UNITS_DEGREE_ARC"};
constexpr Units kFootOrMeter[] = {"EDCS_UNITS_FOOT", "EDCS_UNITS_METER"};
constexpr Units kHour[] = {"EDCS_UNITS_HOUR"};
constexpr Units kHourOrMinute[] = {"EDCS_UNITS_HOUR", "EDCS_UNITS_MINUTE"};
constexpr Units kYear[] = {"EDCS_UNITS_YEAR"};
constexpr Units kDay[] = {"EDCS_UNITS_DAY"};
constexpr Units kMinute[] = {"EDCS_UNITS_MINUTE"};
constexpr Units kMillibar[] = {"EDCS_UNITS_MILLIBAR"};
constexpr Units kTemperatureUnits[] = {
    "EDCS_UNITS_DEGREE_FAHRENHEIT",
    "EDCS_UNITS_DEGREE_CELSIUS",
    "EDCS_UNITS_KELVIN",
};
constexpr Units kEnumeration[] = {"EDCS_UNITS_ENUMERATION"};
constexpr Units kPeriodUnits[] = {"EDCS_UNITS_DAY", "EDCS_UNITS_MINUTE", "EDCS_UNITS_HOUR"};
constexpr Units kHumidityUnits[] = {"EDCS_UNITS_UNITLESS", "EDCS_UNITS_PERCENT"};
constexpr Units kWindSpeedUnits[] = {"EDCS_UNITS_FEET_PER_SECOND", "EDCS_UNITS_METERS_PER_SECOND"};
constexpr Units kDecreeArc[] = {"EDCS_UNITS_DECREE_ARC"};
constexpr Units kRateUnits[] = {
    "EDCS_UNITS_FEET_PER_HOUR",
    "EDCS_UNITS_INCHES_PER_HOUR",
    "EDCS_UNITS_METERS_PER_HOUR",
    "EDCS_UNITS_MILLIMETERS_PER_HOUR",
};
constexpr Units kLengthUnits[] = {
    "EDCS_UNITS_CENTIMETER",
    "EDCS_UNITS_FOOT",
    "EDCS_UNITS_INCH",
    "EDCS_UNITS_METER",
    "EDCS_UNITS_MILLIMETER",
};
constexpr Units kHeightUnits[] = {"EDCS_UNITS_MILE", "EDCS_UNITS_KILOMETER"};
constexpr Units kWattsPerSquareMeter[] = {"EDCS_UNITS_WATTS_PER_SQUARE_METER"};
constexpr Units kDensityUnits[] = {
    "EDCS_UNITS_POUNDS_PER_CUBIC_FOOT",
    "EDCS_UNITS_KILOGRAMS_PER_CUBIC_METER",
    "EDCS_UNITS_GRAMS_PER_CUBIC_CENTIMETER",
};
constexpr Units kDistanceUnits[] = {"EDCS_UNITS_KILOMETER", "EDCS_UNITS_MILE"};

// Index 0 holds line 1. Lines 25 and 26 name the maximum like lines 23 and
// 24 name the minimum. Only the elevation (line 5) is one column wider in feet.
const std::array<CatalogueLine, kCatalogueLines> kCatalogue = {{
    /*  1 */ {"NHRD_LINES", ValueKind::kInteger, 2, kUnitless},
    /*  2 */ {"NSUBHRD_LINES", ValueKind::kInteger, 2, kUnitless},
    /*  3 */ {"EDCS_AC_SPATIAL_GEODETIC_LATITUDE", ValueKind::kReal2, 6, kDegreeArc},
    /*  4 */ {"EDCS_AC_SPATIAL_GEODETIC_LONGITUDE", ValueKind::kReal2, 7, kDegreeArc},
    /*  5 */ {"EDCS_CC_TERRAIN_ELEVATION", ValueKind::kReal1, 6, kFootOrMeter, "EDCS_UNITS_FOOT", 7},
    /*  6 */ {"GMT-LOCAL_TIME", ValueKind::kReal1, 4, kHour},
    /*  7 */ {"TIME_STEP", ValueKind::kReal1, 4, kHourOrMinute},
    /*  8 */ {"MISSING_FLAG", ValueKind::kReal1, 7, kUnitless},
    /*  9 */ {"NO_OBSERVATIONS", ValueKind::kInteger, 7, kUnitless},
    /* 10 */ {"NO_DATA_COLUMNS", ValueKind::kInteger, 3, kUnitless},
    /* 11 */ {"NO_POSITIONS", ValueKind::kInteger, 3, kUnitless},
    /* 12 */ {"INSTRUMENT_HEIGHT", ValueKind::kReal1, 4, kFootOrMeter},
    /* 13 */ {"EDCS_AC_YEAR_COMMON_ERA", ValueKind::kInteger, 4, kYear},
    /* 14 */ {"", ValueKind::kSeparator, 0, {}},
    /* 15 */ {"EDCS_AC_YEAR_COMMON_ERA", ValueKind::kInteger, 4, kYear},
    /* 16 */ {"EDCS_AC_DAY_OF_YEAR", ValueKind::kInteger, 4, kDay},
    /* 17 */ {"EDCS_AC_HOUR_OF_DAY", ValueKind::kInteger, 4, kHour},
    /* 18 */ {"EDCS_AC_MINUTE_OF_HOUR", ValueKind::kInteger, 4, kMinute},
    /* 19 */ {"EDCS_AC_ATMOSPHERIC_PRESSURE", ValueKind::kInteger, 4, kMillibar},
    /* 20 */ {"EDCS_AC_AIR_TEMPERATURE", ValueKind::kInteger, 4, kTemperatureUnits},
    /* 21 */ {"EDCS_AC_AIR_TEMPERATURE_MEAN", ValueKind::kInteger, 4, kTemperatureUnits},
    /* 22 */ {"EDCS_AC_AVERAGING_PERIOD", ValueKind::kInteger, 4, kEnumeration},
    /* 23 */ {"EDCS_AC_AIR_TEMPERATURE_MINIMUM", ValueKind::kInteger, 4, kTemperatureUnits},
    /* 24 */ {"EDCS_AC_AIR_TEMPERATURE_MINIMUM_PERIOD", ValueKind::kReal1, 5, kPeriodUnits},
    /* 25 */ {"EDCS_AC_AIR_TEMPERATURE_MAXIMUM", ValueKind::kInteger, 4, kTemperatureUnits},
    /* 26 */ {"EDCS_AC_AIR_TEMPERATURE_MAXIMUM_PERIOD", ValueKind::kReal1, 5, kPeriodUnits},
    /* 27 */ {"EDCS_AC_RELATIVE_HUMIDITY", ValueKind::kInteger, 4, kHumidityUnits},
    /* 28 */ {"EDCS_AC_DEWPOINT_TEMPERATURE", ValueKind::kInteger, 4, kTemperatureUnits},
    /* 29 */ {"EDCS_AC_DEWPOINT_DEPRESSION", ValueKind::kInteger, 4, kTemperatureUnits},
    /* 30 */ {"EDCS_AC_WIND_SPEED", ValueKind::kInteger, 4, kWindSpeedUnits},
    /* 31 */ {"EDCS_AC_WIND_DIRECTION", ValueKind::kInteger, 4, kDecreeArc},
    /* 32 */ {"EDCS_AC_PRECIPITATION_RATE", ValueKind::kInteger, 4, kRateUnits},
    /* 33 */ {"EDCS_AC_PRECIPITATION_TYPE", ValueKind::kInteger, 4, kEnumeration},
    /* 34 */ {"EDCS_AC_PRECIPITATION_ACCUMULATED", ValueKind::kInteger, 4, kLengthUnits},
    /* 35 */ {"EDCS_AC_PRECIPITATION_RATE_SNOW", ValueKind::kInteger, 4, kRateUnits},
    /* 36 */ {"EDCS_AC_PRECIPITATION_TYPE_SNOW", ValueKind::kInteger, 4, kEnumeration},
    /* 37 */ {"EDCS_AC_PRECIPITATION_ACCUMULATED_SNOW", ValueKind::kInteger, 4, kLengthUnits},
    /* 38 */ {"EDCS_AC_CLOUD_COVER_FRACTION_LOW", ValueKind::kInteger, 4, kUnitless},
    /* 39 */ {"EDCS_AC_CLOUD_LOW_TYPE", ValueKind::kInteger, 4, kEnumeration},
    /* 40 */ {"EDCS_AC_CLOUD_BASE_HEIGHT_LOW_LEVEL", ValueKind::kInteger, 4, kHeightUnits},
    /* 41 */ {"EDCS_AC_CLOUD_COVER_FRACTION_MIDDLE", ValueKind::kInteger, 4, kUnitless},
    /* 42 */ {"EDCS_AC_CLOUD_MIDDLE_TYPE", ValueKind::kInteger, 4, kEnumeration},
    /* 43 */ {"EDCS_AC_CLOUD_BASE_HEIGHT_MIDDLE_LEVEL", ValueKind::kInteger, 4, kHeightUnits},
    /* 44 */ {"EDCS_AC_CLOUD_COVER_FRACTION_HIGH", ValueKind::kInteger, 4, kUnitless},
    /* 45 */ {"EDCS_AC_CLOUD_HIGH_TYPE", ValueKind::kInteger, 4, kEnumeration},
    /* 46 */ {"EDCS_AC_CLOUD_BASE_HEIGHT_HIGH_LEVEL", ValueKind::kInteger, 4, kHeightUnits},
    /* 47 */ {"RADIATION_SOLAR_GLOBAL", ValueKind::kInteger, 4, kWattsPerSquareMeter},
    /* 48 */ {"EDCS_AC_RADIATION_SOLAR_DIRECT", ValueKind::kInteger, 4, kWattsPerSquareMeter},
    /* 49 */ {"EDCS_AC_RADIATION_SOLAR_DIFFUSED", ValueKind::kInteger, 4, kWattsPerSquareMeter},
    /* 50 */ {"RADIATION_SOLAR_REFLECTED", ValueKind::kInteger, 4, kWattsPerSquareMeter},
    /* 51 */ {"EDCS_AC_RADIATION_HEAT_FLUX_INFRARED", ValueKind::kInteger, 4, kWattsPerSquareMeter},
    /* 52 */ {"RADIATION_HEAT_FLUX_INFRARED_REFLECTED", ValueKind::kInteger, 4, kWattsPerSquareMeter},
    /* 53 */ {"EDCS_AC_ANGLE_ELEVATION_SOLAR_HORIZONTAL", ValueKind::kInteger, 4, kDegreeArc},
    /* 54 */ {"EDCS_AC_ANGLE_AZIMUTH_SOLAR_TRUE_NORTH", ValueKind::kInteger, 4, kDegreeArc},
    /* 55 */ {"EDCS_AC_SOIL_TEMPERATURE_SURFACE_LAYER", ValueKind::kInteger, 4, kTemperatureUnits},
    /* 56 */ {"EDCS_AC_PRECIPITATION_SNOW_DEPTH", ValueKind::kInteger, 4, kLengthUnits},
    /* 57 */ {"EDCS_AC_PRECIPITATION_SNOW_DEPTH_EQUIVALENT", ValueKind::kInteger, 4, kLengthUnits},
    /* 58 */ {"EDCS_AC_DENSITY_MATERIAL", ValueKind::kInteger, 4, kDensityUnits},
    /* 59 */ {"PRECIPITATION_DIAMETER", ValueKind::kInteger, 4, kLengthUnits},
    /* 60 */ {"VISIBILITY_DISTANCE", ValueKind::kInteger, 4, kDistanceUnits},
    /* 61 */ {"VISIBILITY_TYPE", ValueKind::kInteger, 4, kEnumeration},
}};

}  // namespace

const CatalogueLine& catalogue_line(int number) {
  if (number < 1 || number > kCatalogueLines) {
    throw std::out_of_range("no meta file line " + std::to_string(number));
  }
  return kCatalogue[number - 1];
}

int field_width(const CatalogueLine& line, std::string_view units) {
  if (!line.wide_units.empty() && units == line.wide_units) return line.wide_width;
  return line.width;
}

int field_end_column(ValueKind kind) {
  switch (kind) {
    case ValueKind::kInteger:
      return 55;
    case ValueKind::kReal1:
      return 57;
    case ValueKind::kReal2:
      return 58;
    case ValueKind::kSeparator:
      break;
  }
  return 0;
}

}  // namespace mkmta
