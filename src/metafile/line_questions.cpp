/*
 * Gives a readable name to each meta file line for use inside messages. The names sit in a
 * constant table ordered by line number, and one bounds-checked function reads it. The table's
 * size comes from the catalogue, so the two have to change together: a surplus name fails to
 * compile, but a missing one does not, and the last lines would then get an empty name. A name
 * inserted or dropped in the middle shifts the lines after it.
 */
#include "metafile/line_questions.h"

#include <array>

#include "metafile/catalogue.h"

namespace mkmta {
namespace {

// Index 0 holds line 1.
constexpr std::array<std::string_view, kCatalogueLines> kQuestions = {
    /*  1 */ "number of header lines",
    /*  2 */ "number of sub-header lines",
    /*  3 */ "site latitude",
    /*  4 */ "site longitude",
    /*  5 */ "site elevation",
    /*  6 */ "time offset between local time and Greenwich Mean Time",
    /*  7 */ "data time step",
    /*  8 */ "missing data flag value",
    /*  9 */ "number of observations",
    /* 10 */ "number of data columns",
    /* 11 */ "number of meteorological data collection positions",
    /* 12 */ "average instrument height",
    /* 13 */ "year when the data set begins",
    /* 14 */ "separator line",
    /* 15 */ "YEAR data column",
    /* 16 */ "DAY OF THE YEAR data column",
    /* 17 */ "HOUR OF THE DAY data column",
    /* 18 */ "MINUTE OF THE HOUR data column",
    /* 19 */ "ATMOSPHERIC PRESSURE data column",
    /* 20 */ "AIR TEMPERATURE data column",
    /* 21 */ "MEAN AIR TEMPERATURE data column",
    /* 22 */ "Mean Air Temperature AVERAGING PERIOD CODE",
    /* 23 */ "MINIMUM AIR TEMPERATURE data column",
    /* 24 */ "TIME PERIOD for the Minimum Air Temperature",
    /* 25 */ "MAXIMUM AIR TEMPERATURE data column",
    /* 26 */ "TIME PERIOD for the Maximum Air Temperature",
    /* 27 */ "RELATIVE HUMIDITY data column",
    /* 28 */ "DEWPOINT TEMPERATURE data column",
    /* 29 */ "DEWPOINT DEPRESSION data column",
    /* 30 */ "WIND SPEED data column",
    /* 31 */ "WIND DIRECTION data column",
    /* 32 */ "PRECIPITATION RATE data column",
    /* 33 */ "PRECIPITATION TYPE data column",
    /* 34 */ "PRECIPITATION ACCUMULATION data column",
    /* 35 */ "SNOW PRECIPITATION RATE data column",
    /* 36 */ "SNOW PRECIPITATION TYPE data column",
    /* 37 */ "SNOW PRECIPITATION ACCUMULATION data column",
    /* 38 */ "LOW CLOUD COVER FRACTION data column",
    /* 39 */ "LOW CLOUD COVER TYPE data column",
    /* 40 */ "LOW CLOUD COVER HEIGHT data column",
    /* 41 */ "MIDDLE CLOUD COVER FRACTION data column",
    /* 42 */ "MIDDLE CLOUD COVER TYPE data column",
    /* 43 */ "MIDDLE CLOUD COVER HEIGHT data column",
    /* 44 */ "HIGH CLOUD COVER FRACTION data column",
    /* 45 */ "HIGH CLOUD COVER TYPE data column",
    /* 46 */ "HIGH CLOUD COVER HEIGHT data column",
    /* 47 */ "INCOMING GLOBAL SOLAR RADIATION data column",
    /* 48 */ "INCOMING DIRECT SOLAR RADIATION data column",
    /* 49 */ "INCOMING DIFFUSE SOLAR RADIATION data column",
    /* 50 */ "REFLECTED SOLAR RADIATION data column",
    /* 51 */ "DOWNWELLING INFRARED RADIATION data column",
    /* 52 */ "EMITTED INFRARED RADIATION data column",
    /* 53 */ "SOLAR ELEVATION (ZENITH) ANGLE data column",
    /* 54 */ "SOLAR ASPECT (AZIMUTH) ANGLE data column",
    /* 55 */ "SOIL SURFACE TEMPERATURE data column",
    /* 56 */ "SNOW DEPTH data column",
    /* 57 */ "SNOW WATER EQUIVALENT DEPTH data column",
    /* 58 */ "SNOW DENSITY data column",
    /* 59 */ "PRECIPITATION DIAMETER data column",
    /* 60 */ "VISIBILITY DISTANCE data column",
    /* 61 */ "VISIBILITY TYPE data column",
};

}  // namespace

std::string_view line_question(int line) {
  if (line < 1 || line > kCatalogueLines) return {};
  return kQuestions[static_cast<std::size_t>(line - 1)];
}

}  // namespace mkmta
