#include "checker/report/finding.h"

#include <algorithm>
#include <utility>

#include "metafile/catalogue.h"

namespace mkmta::check {
namespace {

std::string keyword_of_line(int line) {
  if (line < 1 || line > kCatalogueLines) return {};
  return std::string(catalogue_line(line).keyword);
}

}  // namespace

void FindingList::add(Finding finding) {
  (finding.severity == Severity::kError ? errors_ : warnings_) += finding.stands_for;
  entries_.push_back(std::move(finding));
}

void FindingList::add_reader_findings(const MetaDescription& description) {
  for (const ReadFinding& read : description.findings) {
    std::string message = read.message;
    if (read.column > 0) message = "column " + std::to_string(read.column) + ": " + message;
    entries_.push_back(Finding{.severity = read.severity,
                               .source = Source::kMeta,
                               .line = read.line,
                               .message = std::move(message),
                               .code = read.code,
                               .keyword = keyword_of_line(read.line)});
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
