#pragma once

// What the checker reports: findings in the meta file or the met file, and
// their totals.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "metafile/records/meta_reader.h"

namespace mkmta::check {

using mkmta::Severity;

enum class Source { kMeta, kMet };

// What a finding most likely points at: the meta file's description of the
// data (units, a column, the clock, the site, the flag: most of a column or
// the whole file disagrees), or some values of the data themselves (a spike,
// a few night-time offsets of a pyranometer).
enum class Cause { kDescription, kData };

struct Finding {
  Severity severity;
  Source source;
  std::int64_t line = 0;  // from 1; 0 when the finding is about the file as a whole
  std::string message;
  std::int64_t stands_for = 1;  // findings this entry stands for in the totals ("N more")
  std::string_view code = {};   // stable, one of kFindingCodes
  Cause cause = Cause::kDescription;
  // Where they apply: the meta file keyword concerned, the met file column,
  // how many values, rows or lines the finding counts, and the met file line
  // of the first of them.
  std::string keyword = {};
  std::int64_t met_column = 0;
  std::int64_t count = 0;
  std::int64_t first_line = 0;
  bool leads = false;  // comes before all others: those folded into it follow from it
};

// Findings in report order with their totals, listed or not.
class FindingList {
 public:
  void add(Finding finding);
  // The reader's findings, line and column, with its totals.
  void add_reader_findings(const MetaDescription& description);

  // Puts `lead` in place of entry `root` and takes out every other entry
  // that `follows` picks: those of the lead's own code are counted in the
  // lead, the rest in one entry after it, "and N more that follow from
  // <reason>". The totals count what is left.
  void fold_into(std::size_t root, Finding lead, const std::function<bool(const Finding&)>& follows,
                 std::string_view reason);

  // Leading findings first, then meta file findings by line (the order of equal lines kept), then
  // the met file's in the order they were added.
  void put_in_report_order();

  const std::vector<Finding>& entries() const { return entries_; }
  std::int64_t errors() const { return errors_; }
  std::int64_t warnings() const { return warnings_; }

 private:
  std::vector<Finding> entries_;
  std::int64_t errors_ = 0;
  std::int64_t warnings_ = 0;
};

}  // namespace mkmta::check
