/*
 * Folds the results of a later stretch of lines into those of an earlier one. Counts and sums
 * simply add up, while line numbers move by `base` and 0 stays 0 where it means none. Whatever is
 * kept as "first" comes from the earlier side unless that side has none, so swapping the two sides
 * would change the result.
 */
#include "checker/scan/scan_results.h"

namespace mkmta::check {

Stamp shifted(Stamp stamp, std::int64_t base) {
  stamp.line += base;
  return stamp;
}

Segment shifted(Segment segment, std::int64_t base) {
  if (segment.boundary_line) segment.boundary_line += base;
  if (segment.first_row_line) segment.first_row_line += base;
  return segment;
}

void FindingLog::append(const FindingLog& later, std::int64_t base) {
  count += later.count;
  // `count` has already grown by all of the later findings, so stopping at a full list loses only
  // their texts.
  for (const Entry& entry : later.entries) {
    if (!wants_more()) break;
    entries.push_back({entry.line + base, entry.message,
                       entry.other_line ? entry.other_line + base : 0});
  }
}

void ParameterStats::merge(const ParameterStats& later, std::int64_t base) {
  count += later.count;
  missing += later.missing;
  sum += later.sum;
  if (later.min < min) min = later.min;
  if (later.max > max) max = later.max;
  hard.append(later.hard, base);
  suspect.append(later.suspect, base);
  bad_code.append(later.bad_code, base);
  // Must come before the append below, which raises the count tested here.
  if (not_number.count == 0) first_not_number = later.first_not_number;
  not_number.append(later.not_number, base);
  lookalikes.append(later.lookalikes, base);
}

void StepHistogram::note_another(std::int64_t minutes, std::int64_t times) {
  // Slot 0 was already compared in note(), so the search starts at 1.
  for (std::size_t i = 1; i < distinct; ++i) {
    if (counts[i].first == minutes) {
      counts[i].second += times;
      return;
    }
  }
  if (distinct < kDistinct) {
    counts[distinct++] = {minutes, times};
  } else {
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
    // Strictly greater, so the earliest of equals wins; steps lumped into `others` cannot win.
    if (counts[i].second > best_count) best = counts[i].first, best_count = counts[i].second;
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
  // With 3 groups before, a differing first group of `later` becomes number 4.
  if (later.first.rows != first.rows) {
    differing_index = before + 1;
    differing = shifted(later.first, base);
  } else if (later.differing_index != 0) {
    // Both first groups have equal sizes here, so what differs from the later one differs from
    // ours too: its number 2 after 3 groups becomes 5.
    differing_index = before + later.differing_index;
    differing = shifted(later.differing, base);
  }
}

}  // namespace mkmta::check
