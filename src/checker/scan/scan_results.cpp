/*
 * Folds a later block's findings and parameter statistics into the running ones, shifting its line
 * numbers by `base`.
 */
#include "checker/scan/scan_results.h"

namespace mkmta::check {

void FindingLog::append(const FindingLog& later, std::int64_t base) {
  count += later.count;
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
  // Must precede the append, which adds the later count to this one.
  if (not_number.count == 0) first_not_number = later.first_not_number;
  not_number.append(later.not_number, base);
  lookalikes.append(later.lookalikes, base);
}

}  // namespace mkmta::check
