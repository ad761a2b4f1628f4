#pragma once

// What the HTML report of a check draws: the site and the summary, one
// panel per assigned parameter (its values binned over the file, whatever
// its length), and for shortwave radiation the daily cycle beside the sun's.
// Everything here is gathered in the check's one pass; the page writer only
// draws it.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "metafile/records/meta_reader.h"

namespace mkmta::check {

// The values of one parameter that fell into one stretch of the x axis.
// Missing values are not counted; a bin with count 0 is a gap.
struct PlotBin {
  std::int64_t count = 0;
  double min = std::numeric_limits<double>::infinity();   // declared units
  double max = -std::numeric_limits<double>::infinity();  // declared units
  double sum = 0;                                         // declared units
  std::int64_t flagged_errors = 0;    // values the check flagged at error severity
  std::int64_t flagged_warnings = 0;  // values the check flagged at warning severity
};

// A range of values in the declared units.
struct PlotSpan {
  double low = 0, high = 0;
};

// One parameter: its values over the x axis, bins of the page's axis.
struct PlotSeries {
  std::string keyword;       // "EDCS_AC_AIR_TEMPERATURE"
  std::string role;          // "minimum", "mean", "maximum" in a panel of three; else ""
  std::int64_t met_column = 0;
  std::string units;         // the declared units keyword, "DEGREE_CELSIUS"
  std::int64_t values = 0;   // read, missing ones not included
  std::int64_t missing = 0;  // equal to the missing flag
  std::vector<PlotBin> bins; // PlotAxis::bins long
  std::optional<PlotSpan> hard;     // outside: impossible
  std::optional<PlotSpan> suspect;  // outside (and inside hard): suspect
};

// A finding shown under a panel, as the text report words it.
struct PlotFinding {
  Severity severity = Severity::kWarning;
  std::int64_t line = 0;  // met or meta file line; 0: about the whole file
  std::string text;       // the message, with its code: "... [code, kind]"
};

// One panel: one parameter, or the minimum, mean and maximum of one
// quantity (temperatures) drawn together.
struct PlotPanel {
  std::string title;  // "EDCS_AC_AIR_TEMPERATURE, column 7 'TEMP_C'"
  std::vector<PlotSeries> series;
  std::vector<PlotFinding> findings;
};

// The x axis shared by every panel: `bins` stretches of equal width, in
// time when the rows have time stamps, otherwise in data rows.
struct PlotAxis {
  enum class Kind { kTime, kRow };
  Kind kind = Kind::kRow;
  int bins = 0;
  // kTime: bin i covers [origin + i * width, origin + (i + 1) * width) minutes
  // after 00:00 of day `origin_day` of `origin_year` (0: the met file has no
  // year column). kRow: data rows from first_row + i * width.
  int origin_year = 0;
  int origin_day = 1;
  std::int64_t origin_minutes = 0;
  std::int64_t first_row = 1;
  std::int64_t width = 1;  // minutes or rows per bin, at least 1
};

// Shortwave radiation by half hour of the local clock against the sun.
struct DiurnalPanel {
  static constexpr int kBins = 48;  // half hours, bin i from i * 30 minutes
  std::string title;                // "RADIATION_SOLAR_GLOBAL, column 4 'GHI_WM2'"
  std::string keyword;              // of the radiation column: the panel follows its own
  // The mean radiation (W/m2) and the sun's mean cosine of the zenith angle
  // (0 when below the horizon) at the stamps of each half hour; none where
  // no stamp fell.
  std::array<std::optional<double>, kBins> radiation{};
  std::array<std::optional<double>, kBins> cos_zenith{};
};

struct ReportPage {
  std::string meta_file;
  std::string met_file;
  // The site as the meta file declares it, each as written there; empty
  // when not declared.
  std::string latitude, longitude, elevation, time_offset;
  std::string summary;  // the text report's last line: "0 errors, 2 warnings"
  std::int64_t errors = 0, warnings = 0;
  PlotAxis axis;
  std::vector<PlotPanel> panels;        // in catalogue order
  std::vector<DiurnalPanel> diurnal;    // one per shortwave column judged
  std::vector<PlotFinding> other_findings;  // those of no panel: meta file, rows, time
};

// Writes the page: one self-contained HTML5 document, inline CSS and SVG,
// no script.
void write_html_report(const ReportPage& page, std::ostream& out);

}  // namespace mkmta::check
