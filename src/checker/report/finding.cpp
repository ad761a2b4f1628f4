/*
 * Keeps the list of findings and its error and warning totals in step: whatever adds, replaces or
 * drops an entry also moves the totals. An entry weighs as much as its stands_for, so the totals
 * may exceed the list's length. Folding takes a position in the list as it stands, so a position
 * found before put_in_report_order may point elsewhere after it.
 */
#include "checker/report/finding.h"

#include <algorithm>
#include <utility>

#include "metafile/catalogue.h"

namespace mkmta::check {
namespace {

// Lines outside the catalogue give an empty keyword instead of a lookup out of range.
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
    // The messages name the characters of the line they are about.
    std::string message = read.message;
    // Pushed directly, not through add(), because the totals are taken from the description below
    // and would otherwise be counted twice.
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

// `root` must be a valid index, or the lead is never placed. Suppose three others follow: one with
// the lead's code, and two warnings standing for 1 and 5. The first vanishes into the lead, the
// second entry reads "and 6 more", and both warnings leave the totals for a single one.
void FindingList::fold_into(std::size_t root, Finding lead,
                            const std::function<bool(const Finding&)>& follows,
                            std::string_view reason) {
  auto take_out = [&](const Finding& finding) {
    (finding.severity == Severity::kError ? errors_ : warnings_) -= finding.stands_for;
  };
  lead.leads = true;
  lead.stands_for = 1;
  std::vector<Finding> kept;
  std::int64_t folded = 0;
  Severity worst = Severity::kWarning;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Finding& finding = entries_[i];
    if (i == root) {
      take_out(finding);
      // Copied, not moved, since the lead's code, source and severity are still needed below.
      kept.push_back(lead);
      continue;
    }
    if (!follows(finding)) {
      kept.push_back(std::move(finding));
      continue;
    }
    take_out(finding);
    // Must come after take_out: the entry leaves the totals but is not announced as one of the
    // others.
    if (finding.code == lead.code) continue;
    folded += finding.stands_for;
    if (finding.severity == Severity::kError) worst = Severity::kError;
  }
  (lead.severity == Severity::kError ? errors_ : warnings_) += 1;
  entries_ = std::move(kept);
  if (folded == 0) return;
  auto after_lead = std::find_if(entries_.begin(), entries_.end(),
                                 [](const Finding& finding) { return finding.leads; });
  // stands_for stays at 1, so this entry adds one to the totals however many it folds; `count`
  // holds the real number.
  Finding rest{.severity = worst,
               .source = lead.source,
               .message = "and " + std::to_string(folded) + " more that follow from " +
                          std::string(reason),
               .code = "met-follows",
               .count = folded,
               .leads = true};
  (worst == Severity::kError ? errors_ : warnings_) += 1;
  entries_.insert(after_lead + 1, std::move(rest));
}

// The sort must be stable: leading entries compare equal, which keeps "and N more" behind its
// lead, and so do met file findings.
void FindingList::put_in_report_order() {
  std::stable_sort(entries_.begin(), entries_.end(), [](const Finding& a, const Finding& b) {
    if (a.leads != b.leads) return a.leads;
    if (a.leads) return false;
    if (a.source != b.source) return a.source == Source::kMeta;
    return a.source == Source::kMeta && a.line < b.line;
  });
}

}  // namespace mkmta::check
