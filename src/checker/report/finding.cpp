#include "checker/report/finding.h"

#include <algorithm>
#include <utility>

namespace mkmta::check {

void FindingList::add(Finding finding) {
  (finding.severity == Severity::kError ? errors_ : warnings_) += finding.count;
  entries_.push_back(std::move(finding));
}

void FindingList::add(Severity severity, Source source, std::int64_t line, std::string message) {
  add(Finding{severity, source, line, std::move(message)});
}

void FindingList::add_reader_findings(const MetaDescription& description) {
  for (const ReadFinding& read : description.findings) {
    std::string message = read.message;
    if (read.column > 0) message = "column " + std::to_string(read.column) + ": " + message;
    entries_.push_back(Finding{read.severity, Source::kMeta, read.line, std::move(message)});
  }
  errors_ += description.errors();
  warnings_ += description.warnings();
}

void FindingList::put_in_report_order() {
  std::stable_sort(entries_.begin(), entries_.end(), [](const Finding& a, const Finding& b) {
    if (a.source != b.source) return a.source == Source::kMeta;
    return a.source == Source::kMeta && a.line < b.line;
  });
}

}  // namespace mkmta::check
