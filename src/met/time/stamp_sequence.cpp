/*
 * Joins the counts of consecutive stretches of rows: histograms and tallies add up, while group
 * summaries also renumber their groups and move line numbers by the base given. The argument of a
 * merge must be the stretch that follows, since the order of steps and the first differing group
 * depend on it.
 */
#include "met/time/stamp_sequence.h"

namespace mkmta::met {

Stamp shifted(Stamp stamp, std::int64_t base) {
  stamp.line += base;
  return stamp;
}

Segment shifted(Segment segment, std::int64_t base) {
  if (segment.boundary_line) segment.boundary_line += base;
  if (segment.first_row_line) segment.first_row_line += base;
  return segment;
}

void StepHistogram::note_another(std::int64_t minutes, std::int64_t times) {
  // Entry 0 was already compared in note, so the search starts at 1.
  for (std::size_t i = 1; i < distinct; ++i) {
    if (counts[i].first == minutes) {
      counts[i].second += times;
      return;
    }
  }
  if (distinct < kDistinct) {
    counts[distinct++] = {minutes, times};
  } else {
    // With the table full, a new step loses its length here, and most_common cannot pick it.
    others += times;
  }
}

void StepHistogram::merge(const StepHistogram& later) {
  for (std::size_t i = 0; i < later.distinct; ++i) note(later.counts[i].first, later.counts[i].second);
  others += later.others;
}

std::optional<std::int64_t> StepHistogram::most_common() const {
  std::optional<std::int64_t> best;
  std::int64_t best_count = 0;
  for (std::size_t i = 0; i < distinct; ++i) {
    const bool more = counts[i].second > best_count;
    // With 60 and 30 minutes both seen 5 times, 30 wins in either order.
    if (more || (counts[i].second == best_count && best && counts[i].first < *best)) {
      best = counts[i].first, best_count = counts[i].second;
    }
  }
  return best;
}

void GroupSummary::add(const Segment& group) {
  ++count;
  rows += group.rows;
  if (count == 1) {
    first = group;
  } else if (differing_index == 0 && group.rows != first.rows) {
    differing_index = count;
    differing = group;
  }
}

void GroupSummary::merge(const GroupSummary& later, std::int64_t base) {
  if (later.count == 0) return;
  if (count == 0) {
    *this = later;
    first = shifted(later.first, base);
    differing = shifted(later.differing, base);
    return;
  }
  std::int64_t before = count;
  count += later.count;
  rows += later.rows;
  if (differing_index != 0) return;
  // Every group before this point has the size of first, so comparing the first sizes settles
  // group before + 1.
  if (later.first.rows != first.rows) {
    differing_index = before + 1;
    differing = shifted(later.first, base);
  } else if (later.differing_index != 0) {
    // With 3 groups before and the second of later differing, the index becomes 5.
    differing_index = before + later.differing_index;
    differing = shifted(later.differing, base);
  }
}

void StepTally::merge(const StepTally& later) {
  lengths.merge(later.lengths);
  regular += later.regular;
  missing += later.missing;
  year_changes += later.year_changes;
}

}  // namespace mkmta::met
