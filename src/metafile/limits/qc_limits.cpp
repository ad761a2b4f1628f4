// The one table of plausible values. Every figure is in SI and carries its
// source; temperatures are written in Celsius plus 273.15 so that the
// published figure stays visible.
//
// Sources:
//  [AWS]  WMO, Guidelines on quality control procedures for data from
//         automatic weather stations (Zahumensky 2004)
//  [ET]   WMO ET-AWS-1 Doc 9(2), 2002
//  [305]  WMO-No. 305 (1993), Guide on the Global Data-processing System, ch. 6
//  [ISD]  NOAA Integrated Surface Database format document
//  [BSRN] Long & Dutton, BSRN recommended QC tests, V2
//  [EXT]  WMO World Weather and Climate Extremes Archive
#include "metafile/limits/qc_limits.h"

#include <array>
#include <stdexcept>

namespace mkmta {
namespace {

constexpr double kZeroCelsius = 273.15;
constexpr double celsius(double degrees) { return degrees + kZeroCelsius; }

// The solar constant at perihelion (1361 W/m2 scaled by 1/0.983^2), the
// largest value of Sa in the BSRN tests.
constexpr double kSaMax = 1412.0;

using Q = Quantity;

const std::array kTable = {
    // Calendar columns: their ranges are checked with the time stamps
    // (the hour column may hold hhmm), not here.
    QuantityLimits{.quantity = Q::kYear, .si_unit = "a"},
    QuantityLimits{.quantity = Q::kDayOfYear, .si_unit = "d"},
    QuantityLimits{.quantity = Q::kHourOfDay, .si_unit = "h"},
    QuantityLimits{.quantity = Q::kMinuteOfHour, .si_unit = "min"},
    // Station pressure: hard 300..1100 hPa [305]; suspect 500..1100 hPa [AWS].
    QuantityLimits{.quantity = Q::kPressure, .si_unit = "Pa",
                   .hard = Span{300e2, 1100e2}, .suspect = Span{500e2, 1100e2}},
    // Air temperature: hard 183..335 K around the world records -89.2 and
    // 56.7 C [EXT]; suspect -80..60 C [AWS].
    QuantityLimits{.quantity = Q::kAirTemperature, .si_unit = "K",
                   .hard = Span{183.0, 335.0}, .suspect = Span{celsius(-80.0), celsius(60.0)}},
    // Dewpoint: hard -98..37 C [ISD]; suspect -80..35 C [AWS].
    QuantityLimits{.quantity = Q::kDewpoint, .si_unit = "K",
                   .hard = Span{celsius(-98.0), celsius(37.0)}, .suspect = Span{celsius(-80.0), celsius(35.0)}},
    // Dewpoint depression: air temperature minus dewpoint, never negative.
    QuantityLimits{.quantity = Q::kDewpointDepression, .si_unit = "K", .is_difference = true,
                   .hard = Span{0.0, kUnbounded}},
    // Relative humidity as a fraction: sensors overshoot to 104 % [ET];
    // above 100 % is suspect.
    QuantityLimits{.quantity = Q::kRelativeHumidity, .si_unit = "1",
                   .hard = Span{0.0, 1.04}, .suspect = Span{0.0, 1.0}},
    // Wind speed: hard 0..113 m/s, the record gust [EXT] (unconfirmed);
    // suspect 0..75 m/s for a 2- or 10-minute mean [AWS].
    QuantityLimits{.quantity = Q::kWindSpeed, .si_unit = "m/s",
                   .hard = Span{0.0, 113.0}, .suspect = Span{0.0, 75.0}},
    // Wind direction: 0..360 degrees [AWS].
    QuantityLimits{.quantity = Q::kWindDirection, .si_unit = "deg", .hard = Span{0.0, 360.0}},
    // Precipitation rate: 0..40 mm/min [AWS]; above the 1-hour record of
    // 305 mm [EXT] (unconfirmed) is suspect.
    QuantityLimits{.quantity = Q::kPrecipitationRate, .si_unit = "mm/h",
                   .hard = Span{0.0, 40.0 * 60.0}, .suspect = Span{0.0, 305.0}},
    // Accumulated precipitation: never negative [AWS].
    QuantityLimits{.quantity = Q::kPrecipitationAmount, .si_unit = "m",
                   .hard = Span{0.0, kUnbounded}},
    // Cloud cover: a fraction, oktas (9 = sky obscured) or tenths [ISD].
    QuantityLimits{.quantity = Q::kCloudCover, .si_unit = "1", .hard = Span{0.0, 10.0}},
    // Cloud base height: -400..35000 m [ISD]; a low layer above 15000 m is
    // suspect [ISD].
    QuantityLimits{.quantity = Q::kLowCloudBaseHeight, .si_unit = "m",
                   .hard = Span{-400.0, 35000.0}, .suspect = Span{-400.0, 15000.0}},
    QuantityLimits{.quantity = Q::kCloudBaseHeight, .si_unit = "m", .hard = Span{-400.0, 35000.0}},
    // Global and reflected shortwave: -4..1600 W/m2 [AWS]; the BSRN bounds
    // need the sun's position and are not applied.
    QuantityLimits{.quantity = Q::kGlobalShortwave, .si_unit = "W/m2", .hard = Span{-4.0, 1600.0}},
    // Direct shortwave: at most Sa [BSRN].
    QuantityLimits{.quantity = Q::kDirectShortwave, .si_unit = "W/m2", .hard = Span{-4.0, kSaMax}},
    // Diffuse shortwave: at most Sa*0.95*mu0^1.2 + 50, suspect above
    // Sa*0.75*mu0^1.2 + 30 [BSRN], both taken at mu0 = 1.
    QuantityLimits{.quantity = Q::kDiffuseShortwave, .si_unit = "W/m2",
                   .hard = Span{-4.0, kSaMax * 0.95 + 50.0}, .suspect = Span{-4.0, kSaMax * 0.75 + 30.0}},
    // Downwelling longwave: hard 40..700, suspect 60..500 W/m2 [BSRN].
    QuantityLimits{.quantity = Q::kDownwellingLongwave, .si_unit = "W/m2",
                   .hard = Span{40.0, 700.0}, .suspect = Span{60.0, 500.0}},
    // Longwave emitted by the ground: no published limits gathered.
    QuantityLimits{.quantity = Q::kEmittedLongwave, .si_unit = "W/m2"},
    // Solar elevation -90..90 and azimuth 0..360 degrees (geometry).
    QuantityLimits{.quantity = Q::kSolarElevation, .si_unit = "deg", .hard = Span{-90.0, 90.0}},
    QuantityLimits{.quantity = Q::kSolarAzimuth, .si_unit = "deg", .hard = Span{0.0, 360.0}},
    // Soil surface temperature: hard -80..80 C, suspect -50..50 C [AWS].
    QuantityLimits{.quantity = Q::kSoilTemperature, .si_unit = "K",
                   .hard = Span{celsius(-80.0), celsius(80.0)}, .suspect = Span{celsius(-50.0), celsius(50.0)}},
    // Snow depth 0..12 m; water equivalent 0..12000 mm [ISD].
    QuantityLimits{.quantity = Q::kSnowDepth, .si_unit = "m", .hard = Span{0.0, 12.0}},
    QuantityLimits{.quantity = Q::kSnowWaterEquivalent, .si_unit = "m", .hard = Span{0.0, 12.0}},
    // Snow density: at most that of ice, 917 kg/m3; suspect outside
    // 30..600 kg/m3.
    QuantityLimits{.quantity = Q::kSnowDensity, .si_unit = "kg/m3",
                   .hard = Span{0.0, 917.0}, .suspect = Span{30.0, 600.0}},
    // Hydrometeor diameter: a length, never negative.
    QuantityLimits{.quantity = Q::kHydrometeorDiameter, .si_unit = "m",
                   .hard = Span{0.0, kUnbounded}},
    // Visibility distance: 0..160 km [ISD].
    QuantityLimits{.quantity = Q::kVisibility, .si_unit = "m", .hard = Span{0.0, 160e3}},
    // Enumerated columns: judged against their code lists instead.
    QuantityLimits{.quantity = Q::kCode, .si_unit = "code"},
};

}  // namespace

const QuantityLimits& limits_of(Quantity quantity) {
  for (const QuantityLimits& row : kTable) {
    if (row.quantity == quantity) return row;
  }
  throw std::logic_error("quantity without limits row");
}

std::span<const QuantityLimits> all_limits() { return kTable; }

}  // namespace mkmta
