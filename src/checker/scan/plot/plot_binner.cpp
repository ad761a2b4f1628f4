/*
 * Sorts the rows of a scan into plot bins, by time or by row number, and gives each bin its share
 * of the sums and flag counts. new_bin tells whether a row leaves the current bin; enter then
 * closes that bin and opens the next, and finish closes the last. Flag counts keep running across
 * bins, so close adds only their growth since the previous close.
 */
#include "checker/scan/plot/plot_binner.h"

namespace mkmta::check {

PlotBinner::PlotBinner(const ScanPlan& plan, PlotEntries& entries)
    : plot_(*plan.plot),
      entries_(entries),
      parameters_(plan.parameters.size()),
      bins_kept_(static_cast<std::int64_t>(plot_.bins) * kPlotSpanRoom),
      flags_at_start_(parameters_),
      flags_now_(parameters_) {
  entries_.outside.assign(parameters_, PlotCell{});
  if (plan.sun) {
    for (const SunColumn& column : plan.sun->columns) {
      sun_parameter_.push_back(plan.first_parameter_of_field[static_cast<std::size_t>(column.field)]);
    }
  }
}

std::int64_t PlotBinner::bin_of(std::int64_t row, const Stamp* stamp) const {
  std::int64_t bin = 0;
  if (plot_.by_time) {
    if (!stamp) return current_ == kNone ? kOutside : current_;
    std::int64_t from_origin = stamp->minutes - plot_.origin;
    // Division rounds toward zero: without this test, a stamp 5 minutes before the origin would
    // fall in bin 0 at width 60.
    if (from_origin < 0) return kOutside;
    bin = from_origin / plot_.width;
  } else {
    bin = row / plot_.width;
  }
  return bin < bins_kept_ ? bin : kOutside;
}

std::optional<std::int64_t> PlotBinner::new_bin(std::int64_t row, const Stamp* stamp) const {
  // Most rows fall in the bin of the row before: they are told without a
  // division.
  if (current_ >= 0) {
    if (plot_.by_time && !stamp) return std::nullopt;
    // With origin 0, width 60 and current bin 2, minute 130 gives 10 and stays; minute 180 gives
    // 60 and goes on to bin_of.
    const std::int64_t from_bin = (plot_.by_time ? stamp->minutes - plot_.origin : row) - current_ * plot_.width;
    if (from_bin >= 0 && from_bin < plot_.width) return std::nullopt;
  }
  std::int64_t bin = bin_of(row, stamp);
  if (bin == current_) return std::nullopt;
  return bin;
}

// Flags counted before this call go to the bin being closed, so a row that opens a bin must be
// counted after it.
void PlotBinner::enter(std::int64_t bin, ParameterSums& sums, const ScanCounts& counts) {
  if (current_ != kNone) close(sums, counts);
  current_ = bin;
}

void PlotBinner::finish(ParameterSums& sums, const ScanCounts& counts) {
  if (current_ != kNone) close(sums, counts);
  current_ = kNone;
}

void PlotBinner::read_flags(const ScanCounts& counts, std::vector<Flags>& into) const {
  for (std::size_t p = 0; p < parameters_; ++p) {
    into[p] = {counts.parameters[p].hard.count, counts.parameters[p].suspect.count, 0};
  }
  for (std::size_t c = 0; c < counts.sun.columns.size() && c < sun_parameter_.size(); ++c) {
    if (sun_parameter_[c] < 0) continue;
    const SunColumnCounts& column = counts.sun.columns[c];
    // Added, not assigned, since several sun columns may share one parameter; the loop above has
    // set the sum to 0.
    into[static_cast<std::size_t>(sun_parameter_[c])].sun +=
        column.possible.count + column.rare.count + column.night.count;
  }
}

void PlotBinner::close(ParameterSums& sums, const ScanCounts& counts) {
  PlotCell* cells = entries_.outside.data();
  if (current_ != kOutside) {
    // A block goes on from bin to bin; it comes back to one only when its
    // time goes back.
    std::size_t entry = entries_.keys.size();
    if (entry > 0 && entries_.keys.back() == current_) {
      entry -= 1;
    } else if (auto [at, added] = entry_of_bin_.try_emplace(current_, entry); !added) {
      entry = at->second;
    } else {
      entries_.keys.push_back(current_);
      entries_.cells.resize(entries_.cells.size() + parameters_);
    }
    // Taken after the resize, which may move the cells. With 3 parameters, entry 2 owns cells 6 to
    // 8.
    cells = entries_.cells.data() + entry * parameters_;  // by pointer: no cells without parameters
  }
  sums.close_bin(cells);
  read_flags(counts, flags_now_);
  for (std::size_t p = 0; p < parameters_; ++p) {
    cells[p].hard += flags_now_[p].hard - flags_at_start_[p].hard;
    cells[p].suspect += flags_now_[p].suspect - flags_at_start_[p].suspect;
    cells[p].sun += flags_now_[p].sun - flags_at_start_[p].sun;
  }
  // The counts at this close are the next bin's start; read_flags overwrites the other buffer.
  flags_at_start_.swap(flags_now_);
}

}  // namespace mkmta::check
