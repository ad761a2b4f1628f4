/*
 * Holds one fixed table that ties each meta file line naming a column to the quantity in that
 * column and, for the time stamp, to its part. Callers either walk the whole table through
 * column_parameters or look up a single line with column_parameter. Both hand out views of the
 * same constant rows, so nothing is copied and the caller frees nothing.
 */
#include "checker/rules/column_parameters.h"

#include <array>

#include "metafile/catalogue.h"

namespace mkmta::check {
namespace {

using Q = Quantity;
namespace line = meta_line;

// The order of the rows matters: decode_declared_met walks them from first to last, and its
// parameters come out in that order. Several lines may share a quantity, as the four air
// temperature columns do, so a quantity does not identify a row; the line does. Low cloud height
// has a quantity of its own, while middle and high cloud heights share one. Rows without a third
// value get TimePart::kNone from the struct's default.
const std::array kColumns = {
    ColumnParameter{line::kYearColumn, Q::kYear, TimePart::kYear},
    ColumnParameter{line::kDayColumn, Q::kDayOfYear, TimePart::kDay},
    ColumnParameter{line::kHourColumn, Q::kHourOfDay, TimePart::kHour},
    ColumnParameter{line::kMinuteColumn, Q::kMinuteOfHour, TimePart::kMinute},
    ColumnParameter{line::kPressureColumn, Q::kPressure},
    ColumnParameter{line::kAirTemperatureColumn, Q::kAirTemperature},
    ColumnParameter{line::kMeanAirTemperatureColumn, Q::kAirTemperature},
    ColumnParameter{line::kMinimumAirTemperatureColumn, Q::kAirTemperature},
    ColumnParameter{line::kMaximumAirTemperatureColumn, Q::kAirTemperature},
    ColumnParameter{line::kRelativeHumidityColumn, Q::kRelativeHumidity},
    ColumnParameter{line::kDewpointColumn, Q::kDewpoint},
    ColumnParameter{line::kDewpointDepressionColumn, Q::kDewpointDepression},
    ColumnParameter{line::kWindSpeedColumn, Q::kWindSpeed},
    ColumnParameter{line::kWindDirectionColumn, Q::kWindDirection},
    ColumnParameter{line::kPrecipitationRateColumn, Q::kPrecipitationRate},
    ColumnParameter{line::kPrecipitationTypeColumn, Q::kCode},
    ColumnParameter{line::kPrecipitationAccumulatedColumn, Q::kPrecipitationAmount},
    ColumnParameter{line::kSnowRateColumn, Q::kPrecipitationRate},
    ColumnParameter{line::kSnowTypeColumn, Q::kCode},
    ColumnParameter{line::kSnowAccumulatedColumn, Q::kPrecipitationAmount},
    ColumnParameter{line::kLowCloudCoverColumn, Q::kCloudCover},
    ColumnParameter{line::kLowCloudTypeColumn, Q::kCode},
    ColumnParameter{line::kLowCloudHeightColumn, Q::kLowCloudBaseHeight},
    ColumnParameter{line::kMiddleCloudCoverColumn, Q::kCloudCover},
    ColumnParameter{line::kMiddleCloudTypeColumn, Q::kCode},
    ColumnParameter{line::kMiddleCloudHeightColumn, Q::kCloudBaseHeight},
    ColumnParameter{line::kHighCloudCoverColumn, Q::kCloudCover},
    ColumnParameter{line::kHighCloudTypeColumn, Q::kCode},
    ColumnParameter{line::kHighCloudHeightColumn, Q::kCloudBaseHeight},
    ColumnParameter{line::kGlobalSolarColumn, Q::kGlobalShortwave},
    ColumnParameter{line::kDirectSolarColumn, Q::kDirectShortwave},
    ColumnParameter{line::kDiffuseSolarColumn, Q::kDiffuseShortwave},
    ColumnParameter{line::kReflectedSolarColumn, Q::kGlobalShortwave},
    ColumnParameter{line::kDownwellingInfraredColumn, Q::kDownwellingLongwave},
    ColumnParameter{line::kEmittedInfraredColumn, Q::kEmittedLongwave},
    ColumnParameter{line::kSolarElevationColumn, Q::kSolarElevation},
    ColumnParameter{line::kSolarAzimuthColumn, Q::kSolarAzimuth},
    ColumnParameter{line::kSoilTemperatureColumn, Q::kSoilTemperature},
    ColumnParameter{line::kSnowDepthColumn, Q::kSnowDepth},
    ColumnParameter{line::kSnowWaterEquivalentColumn, Q::kSnowWaterEquivalent},
    ColumnParameter{line::kSnowDensityColumn, Q::kSnowDensity},
    ColumnParameter{line::kPrecipitationDiameterColumn, Q::kHydrometeorDiameter},
    ColumnParameter{line::kVisibilityDistanceColumn, Q::kVisibility},
    ColumnParameter{line::kVisibilityTypeColumn, Q::kCode},
};
// The array's size is deduced from its rows, so adding or dropping one stops the build until this
// count is changed too. Neither a repeated line nor a wrong order is caught here.
static_assert(kColumns.size() == 44);

}  // namespace

std::span<const ColumnParameter> column_parameters() { return kColumns; }

const ColumnParameter* column_parameter(int line) {
  // The scan takes the first row that matches, so a line should appear once. Callers must test for
  // nullptr, the result for a line outside the table, before they read the quantity.
  for (const ColumnParameter& column : kColumns) {
    if (column.line == line) return &column;
  }
  return nullptr;
}

}  // namespace mkmta::check
