#pragma once

#include <array>
#include <span>
#include <string_view>

namespace mkmta {

// How a line's value is edited, and so where its value field ends.
enum class ValueKind {
  kInteger,    // field ends in column 55
  kReal1,      // one decimal, field ends in column 57
  kReal2,      // two decimals, field ends in column 58
  kSeparator,  // the fixed separator line, no value
};

// One line of a meta file, in file order.
struct CatalogueLine {
  int number = 0;  // counted from 1, as in the file
  std::string_view keyword = {};
  ValueKind kind = ValueKind::kSeparator;
  int width = 0;
  std::span<const std::string_view> units = {};  // the units keywords it may carry
  // The one line whose field is wider with one particular units keyword.
  std::string_view wide_units = {};
  int wide_width = 0;
};

// A complete meta file has this many lines.
inline constexpr int kCatalogueLines = 61;

// The lines by name. Column lines hold the met-file column of a parameter.
namespace meta_line {
enum Id : int {
  kHeaderLines = 1,
  kSubHeaderLines,
  kLatitude,
  kLongitude,
  kElevation,
  kTimeOffset,
  kTimeStep,
  kMissingFlag,
  kObservations,
  kDataColumns,
  kPositions,
  kInstrumentHeight,
  kFirstYear,
  kSeparator,
  kYearColumn,
  kDayColumn,
  kHourColumn,
  kMinuteColumn,
  kPressureColumn,
  kAirTemperatureColumn,
  kMeanAirTemperatureColumn,
  kAveragingPeriod,
  kMinimumAirTemperatureColumn,
  kMinimumPeriod,
  kMaximumAirTemperatureColumn,
  kMaximumPeriod,
  kRelativeHumidityColumn,
  kDewpointColumn,
  kDewpointDepressionColumn,
  kWindSpeedColumn,
  kWindDirectionColumn,
  kPrecipitationRateColumn,
  kPrecipitationTypeColumn,
  kPrecipitationAccumulatedColumn,
  kSnowRateColumn,
  kSnowTypeColumn,
  kSnowAccumulatedColumn,
  kLowCloudCoverColumn,
  kLowCloudTypeColumn,
  kLowCloudHeightColumn,
  kMiddleCloudCoverColumn,
  kMiddleCloudTypeColumn,
  kMiddleCloudHeightColumn,
  kHighCloudCoverColumn,
  kHighCloudTypeColumn,
  kHighCloudHeightColumn,
  kGlobalSolarColumn,
  kDirectSolarColumn,
  kDiffuseSolarColumn,
  kReflectedSolarColumn,
  kDownwellingInfraredColumn,
  kEmittedInfraredColumn,
  kSolarElevationColumn,
  kSolarAzimuthColumn,
  kSoilTemperatureColumn,
  kSnowDepthColumn,
  kSnowWaterEquivalentColumn,
  kSnowDensityColumn,
  kPrecipitationDiameterColumn,
  kVisibilityDistanceColumn,
  kVisibilityTypeColumn,
};
static_assert(kVisibilityTypeColumn == kCatalogueLines);
}  // namespace meta_line

// Line `number`, counted from 1 as in the file.
const CatalogueLine& catalogue_line(int number);

// The field width of `line` when it carries `units`.
int field_width(const CatalogueLine& line, std::string_view units);

// The column in which the value field of `kind` ends.
int field_end_column(ValueKind kind);

// The separator line between the site section and the column section.
inline constexpr std::string_view kSeparatorText =
    "************************Meteorological_Parameter_Column_Number************************";

}  // namespace mkmta
