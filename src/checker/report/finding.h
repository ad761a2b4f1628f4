#pragma once

// What the checker reports: findings in the meta file or the met file, and
// their totals.

#include <cstdint>
#include <string>
#include <vector>

#include "metafile/meta_reader.h"

namespace mkmta::check {

using mkmta::Severity;

enum class Source { kMeta, kMet };

struct Finding {
  Severity severity;
  Source source;
  std::int64_t line = 0;  // from 1; 0 when the finding is about the file as a whole
  std::string message;
  std::int64_t count = 1;  // how many findings this entry stands for ("... and N more")
};

// Findings in report order with their totals, listed or not.
class FindingList {
 public:
  void add(Finding finding);
  void add(Severity severity, Source source, std::int64_t line, std::string message);
  // The reader's findings, line and column, with its totals.
  void add_reader_findings(const MetaDescription& description);

  // Meta file findings first, by line (the order of equal lines kept), then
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
