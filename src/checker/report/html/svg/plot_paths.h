#pragma once

// The path data of a parameter's plot, coordinates with one decimal at
// most: the envelope and the mean of a series, broken where a bin has no
// value, and the marks of flagged bins. One path each, never an element
// per bin, so a page of many columns stays small.

#include <string>
#include <string_view>
#include <vector>

#include "checker/report/html/svg/plot_frame.h"
#include "checker/report/html/report_page.h"

namespace mkmta::check::html {

// A bin with values to draw; without, a gap.
bool drawn(const PlotBin& bin);

// Each run of the first `bins` bins with values, `pixels` wide each: along
// the maxima, back along the minima.
std::string envelope_path(const PlotSeries& series, int bins, const ValueScale& y, int pixels);

// Each run of bins with a mean, as steps: level across each bin, so a few
// wide bins read as what they are and 1 px bins as a line.
std::string mean_path(const PlotSeries& series, int bins, const ValueScale& y, int pixels);

// A mark per run of flagged bins at height `row`, stretched over the run;
// each a subpath moved from the one before. `shape` draws the mark from
// its start, `offset` px left of the first bin's middle, back to it.
std::string marks_path(const std::vector<bool>& flagged, int pixels, double offset, std::string_view row,
                       std::string (*shape)(int stretch));

// A downward triangle 6 px wide, flattened over a run.
std::string error_mark(int stretch);

// A diamond 7 px wide, from its top; a hexagon over a run.
std::string warning_mark(int stretch);

}  // namespace mkmta::check::html
