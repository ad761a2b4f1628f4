#pragma once

namespace mkmta::help_topic {

// The numbers of the help topics, by the question that shows each. Several
// questions share a topic; kNone is "No help available.".
enum Id : int {
  kNone = 0,
  kHeaderLines = 1,
  kLatitude = 2,
  kLongitude = 3,
  kElevation = 4,
  kTimeOffset = 5,
  kTimeStep = 6,
  kMissingFlag = 7,
  kObservations = 8,
  kDataColumns = 9,
  kInstrumentHeight = 10,
  kFirstYear = 11,
  kHourColumn = 12,
  kMinuteColumn = 13,
  kPressureColumn = 14,
  kAirTemperatureColumn = 15,
  kMeanAirTemperatureColumn = 16,
  kAveragingPeriod = 17,
  kMinimumMaximumColumn = 18,
  kPeriodLength = 19,
  kRelativeHumidityColumn = 20,
  kDewpointColumn = 21,
  kWindColumn = 22,
  kPrecipitationAmountColumn = 23,
  kPrecipitationTypeColumn = 24,
  kCloudCoverColumn = 25,
  kLowCloudTypeColumn = 26,
  kCloudHeightColumn = 27,
  kMiddleCloudTypeColumn = 28,
  kHighCloudTypeColumn = 29,
  kIncomingSolarColumn = 30,
  kReflectedSolarColumn = 31,
  kDownwellingInfraredColumn = 32,
  kEmittedInfraredColumn = 33,
  kSolarElevationColumn = 34,
  kSolarAzimuthColumn = 35,
  kSoilTemperatureColumn = 36,
  kSnowDepthColumn = 37,
  kSnowDensityColumn = 38,
  kPrecipitationDiameterColumn = 39,
  kPositions = 40,
  kVisibilityTypeColumn = 41,
  kSubHeaderLines = 42,
};

}  // namespace mkmta::help_topic
