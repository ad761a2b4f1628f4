#pragma once

// The values of each parameter binned over the file, for the report's
// plots: a fixed number of bins over the time span (or over the data rows
// when the rows have no time stamps), each with the count, sum, least and
// greatest value and the values the check flagged. Gathered in the scan's
// one pass at no cost per value: the sums' running counts and sums are
// read when a row enters another bin (ParameterSums::close_bin).

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "checker/scan/large_buffer.h"
#include "met/time/time_stamps.h"
#include "checker/met_reading.h"

namespace mkmta::check {

// Bins across a plot: one per pixel column of the report's plot area.
inline constexpr int kPlotBins = 800;
// A block keeps bins up to this many times the planned span: a file may run
// on longer than its size or its meta file let foresee (gaps in time, a
// pipe). The totals then take bins of twice the width, as often as needed.
inline constexpr int kPlotSpanRoom = 16;

struct PlotPlan {
  bool by_time = false;
  int bins = 1;
  // By time: bin i holds the stamps in [origin + i * width, origin + (i + 1) * width)
  // minutes (Stamp::minutes), origin being the file's first stamp. By rows:
  // bin i holds the data rows from i * width, from 0.
  std::int64_t origin = 0;
  std::int64_t width = 1;
  Stamp origin_stamp;  // by time: the first stamp, for the axis labels
};

// What the first block of a file tells about its length.
struct FirstBlockSample {
  std::int64_t rows = 0;          // data rows in the first block
  std::size_t bytes = 0;          // of the first block
  std::optional<Stamp> first_stamp;
};

// The plot plan: the time span when the plan has time stamps, a declared
// step and a first stamp, else the data rows. The span is that of the rows
// the file holds, estimated from its size (`file_bytes`, when known) and the
// first block, or else the declared `observations`; with several positions
// each group covers its share of the rows.
PlotPlan make_plot_plan(const TimePlan& time, int positions, std::int64_t observations,
                        const FirstBlockSample& first, std::optional<std::uint64_t> file_bytes);

// The values of one parameter in one bin.
struct PlotCell {
  std::int64_t count = 0;
  double sum = 0;
  double min = std::numeric_limits<double>::infinity();
  double max = -std::numeric_limits<double>::infinity();
  std::int64_t hard = 0;     // beyond the hard span
  std::int64_t suspect = 0;  // beyond the suspect span only
  std::int64_t sun = 0;      // above the sun's limits (shortwave radiation)

  void merge(const PlotCell& later);
};

// A block's bins, in the order the block first entered them.
struct PlotEntries {
  // By time: the bin; by rows: the block's data rows from key * width on.
  // Less than bins * kPlotSpanRoom.
  std::vector<std::int64_t> keys;
  std::vector<PlotCell> cells;    // keys.size() × parameters
  std::vector<PlotCell> outside;  // by parameter: values in no bin
};

// The bins of the whole file: the plan's bins, each `factor` bins of the
// plan wide once the file ran on beyond the planned span.
struct PlotTotals {
  // Bin by bin, `parameters` cells a bin, up to the last bin that took a
  // row; the bins beyond hold nothing. Grown as bins are reached rather
  // than all at the start: first writing megabytes of memory costs a page
  // fault a page, and in a worker-thread scan merges run while the workers
  // read.
  std::vector<PlotCell, LargeBufferAllocator<PlotCell>> cells;
  std::vector<PlotCell> outside;  // by parameter: values in no bin (before the first stamp)
  std::int64_t factor = 1;
  int used = 0;  // bins up to the last one holding a row; cells holds them

  void start(const PlotPlan& plan, std::size_t parameters);
  // Adds a block whose first data row comes after `rows_before` data rows.
  void merge(const PlotEntries& block, std::int64_t rows_before, const PlotPlan& plan);

 private:
  // Bins of twice the width: bins 2i and 2i + 1 become bin i.
  void widen();
};

}  // namespace mkmta::check
