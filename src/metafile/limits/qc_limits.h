#pragma once

// Plausible values per measured quantity: a hard span (outside it the value
// is impossible, so the column or its units are wrong) and a suspect span
// (climatologically unlikely). Both are in the quantity's SI unit.

#include <limits>
#include <optional>
#include <span>
#include <string_view>

namespace mkmta {

enum class Quantity {
  kYear,
  kDayOfYear,
  kHourOfDay,
  kMinuteOfHour,
  kPressure,
  kAirTemperature,
  kDewpoint,
  kDewpointDepression,
  kRelativeHumidity,
  kWindSpeed,
  kWindDirection,
  kPrecipitationRate,
  kPrecipitationAmount,
  kCloudCover,
  kLowCloudBaseHeight,
  kCloudBaseHeight,
  kGlobalShortwave,
  kDirectShortwave,
  kDiffuseShortwave,
  kDownwellingLongwave,
  kEmittedLongwave,
  kSolarElevation,
  kSolarAzimuth,
  kSoilTemperature,
  kSnowDepth,
  kSnowWaterEquivalent,
  kSnowDensity,
  kHydrometeorDiameter,
  kVisibility,
  kCode,  // an enumerated column: checked against its code list instead
};

inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

struct Span {
  double low = -kUnbounded;
  double high = kUnbounded;
  bool contains(double value) const { return value >= low && value <= high; }
};

struct QuantityLimits {
  Quantity quantity = Quantity::kCode;
  std::string_view si_unit = {};  // the unit values are converted to
  bool is_difference = false;   // a temperature difference: no offset in conversion
  std::optional<Span> hard = std::nullopt;     // none: the quantity has no published limits
  std::optional<Span> suspect = std::nullopt;  // none: no climatological span beyond the hard one
};

const QuantityLimits& limits_of(Quantity quantity);

// Every row of the table, for its invariants.
std::span<const QuantityLimits> all_limits();

}  // namespace mkmta
