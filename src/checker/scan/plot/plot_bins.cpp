#include "checker/scan/plot/plot_bins.h"

#include <algorithm>

namespace mkmta::check {
namespace {

std::int64_t ceil_div(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The rows of the file: counted when the first block is all of it,
// estimated from its size otherwise (with a little room, as rows differ in
// length), else as declared.
std::int64_t rows_to_draw(std::int64_t observations, const FirstBlockSample& first,
                          std::optional<std::uint64_t> file_bytes) {
  if (file_bytes && first.bytes > 0 && first.rows > 0) {
    if (*file_bytes <= first.bytes) return first.rows;
    double estimate = static_cast<double>(first.rows) * static_cast<double>(*file_bytes) /
                      static_cast<double>(first.bytes);
    return static_cast<std::int64_t>(estimate * 1.02) + 1;
  }
  return std::max(observations, first.rows);
}

}  // namespace

PlotPlan make_plot_plan(const TimePlan& time, int positions, std::int64_t observations,
                        const FirstBlockSample& first, std::optional<std::uint64_t> file_bytes) {
  PlotPlan plot;
  std::int64_t rows = std::max<std::int64_t>(1, rows_to_draw(observations, first, file_bytes));
  if (time.enabled && time.step_seconds > 0 && first.first_stamp) {
    std::int64_t steps = ceil_div(rows, std::max(1, positions));
    std::int64_t steps_per_bin = ceil_div(steps, kPlotBins);
    plot.by_time = true;
    // A bin of whole steps, so that no bin falls between two rows.
    plot.width = steps_per_bin * ceil_div(time.step_seconds, 60);
    plot.bins = static_cast<int>(ceil_div(steps, steps_per_bin));
    plot.origin = first.first_stamp->minutes;
    plot.origin_stamp = *first.first_stamp;
    return plot;
  }
  plot.width = ceil_div(rows, kPlotBins);
  plot.bins = static_cast<int>(ceil_div(rows, plot.width));
  return plot;
}

void PlotCell::merge(const PlotCell& later) {
  count += later.count;
  sum += later.sum;
  min = std::min(min, later.min);
  max = std::max(max, later.max);
  hard += later.hard;
  suspect += later.suspect;
  sun += later.sun;
}

void PlotTotals::start(const PlotPlan& plan, std::size_t parameters) {
  cells.clear();
  cells.reserve(static_cast<std::size_t>(plan.bins) * parameters);  // no page written yet
  outside.assign(parameters, PlotCell{});
}

void PlotTotals::widen() {
  const std::size_t parameters = outside.size();
  const std::size_t held = parameters == 0 ? 0 : cells.size() / parameters;  // bins beyond hold nothing
  // Bin i is written after bins 2i and 2i + 1 are read, and is never read
  // again.
  const std::size_t joined_bins = (held + 1) / 2;
  for (std::size_t bin = 0; bin < joined_bins; ++bin) {
    for (std::size_t p = 0; p < parameters; ++p) {
      PlotCell joined;
      for (std::size_t half = 2 * bin; half < std::min(2 * bin + 2, held); ++half) {
        joined.merge(cells[half * parameters + p]);
      }
      cells[bin * parameters + p] = joined;
    }
  }
  cells.resize(joined_bins * parameters);
  factor *= 2;
  used = static_cast<int>(ceil_div(used, 2));
}

void PlotTotals::merge(const PlotEntries& block, std::int64_t rows_before, const PlotPlan& plan) {
  const std::size_t parameters = outside.size();
  for (std::size_t p = 0; p < parameters; ++p) outside[p].merge(block.outside[p]);
  for (std::size_t entry = 0; entry < block.keys.size(); ++entry) {
    std::int64_t key = block.keys[entry];
    // A block's stretch of rows goes to the bin where it begins.
    if (!plan.by_time) key = floor_div(rows_before + key * plan.width, plan.width);
    // By pointer, not by element: with no parameters the cells are empty.
    const PlotCell* from = block.cells.data() + entry * parameters;
    PlotCell* into = outside.data();
    if (key >= 0) {
      while (key / factor >= plan.bins) widen();
      std::int64_t bin = key / factor;
      used = std::max(used, static_cast<int>(bin) + 1);
      const std::size_t end = static_cast<std::size_t>(bin + 1) * parameters;
      if (cells.size() < end) cells.resize(end);
      into = cells.data() + static_cast<std::size_t>(bin) * parameters;
    }
    for (std::size_t p = 0; p < parameters; ++p) into[p].merge(from[p]);
  }
}

}  // namespace mkmta::check
