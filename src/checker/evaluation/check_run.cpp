/*
 * Turns the bytes of a meta file, and a scan of its met file when one is given, into one report.
 * The declared values are decoded and checked first, since they shape the plan for the scan. The
 * scan's totals then pass through the evaluations, which add to one shared finding list, and the
 * parameter statuses are raised from that list near the end. Without a met file, the scan and what
 * depends on it are left out.
 */
#include "checker/evaluation/check_run.h"

#include "checker/check_error.h"
#include "checker/evaluation/columns/column_checks.h"
#include "checker/evaluation/columns/column_names_check.h"
#include "checker/evaluation/consequences.h"
#include "checker/evaluation/columns/header_names.h"
#include "checker/evaluation/met_evaluation.h"
#include "checker/evaluation/report_page_data.h"
#include "checker/evaluation/columns/neighbour_evaluation.h"
#include "checker/evaluation/site/site_checks.h"
#include "checker/evaluation/site/sun_evaluation.h"
#include "checker/rules/declared_met.h"
#include "checker/rules/meta_checks.h"
#include "common/errors.h"
#include "common/escaped.h"
#include "metafile/records/meta_reader.h"

namespace mkmta::check {

CheckReport check_meta_bytes(const std::string& meta_name, std::string_view meta_bytes,
                             const MetSource* met, ReportPage* page) {
  std::string quoted = quoted_for_diagnostic(meta_name);
  if (meta_bytes.empty()) throw CheckError(quoted + ": is empty, not a meta file");
  MetaDescription meta = read_meta_file(meta_bytes);
  bool any_record = false;
  // Catalogue lines count from 1. One present record anywhere is enough to go on, so a badly
  // damaged meta file still gets a report.
  for (int line = 1; line <= kCatalogueLines; ++line) any_record = any_record || meta.line(line).present;
  if (!any_record) {
    throw CheckError(quoted + ": not a meta file: none of its lines is a meta record (the first "
                              "should begin NHRD_LINES)");
  }
  CheckReport report;
  report.meta_file = meta_name;
  report.findings.add_reader_findings(meta);
  DeclaredMet declared = decode_declared_met(meta);
  check_meta_values(declared, report.findings);
  if (met) {
    report.met_file = met->name;
    ScanPlan draft = make_scan_plan(declared, report.findings);
    // Has to be set before the scan runs, because the page is later built from the totals of this
    // one scan.
    draft.plot_wanted = page != nullptr;
    const MetScan scan = met->scan(draft);
    // Runs before evaluate_columns(), which lists unused columns only when report.met is filled.
    // From here on the plan that came back with the scan is used, not the draft.
    evaluate_met_scan(declared, scan.plan, scan.totals, report);
    evaluate_columns(declared, scan.plan, scan.totals, report);
    evaluate_neighbours(scan.plan, scan.totals, report.findings);
    // An undeclared column count goes in as 0, which no line with fields can match, so the width
    // of the first data row alone decides.
    const std::vector<std::string> names = column_names(
        scan.totals.header_text, declared.data_columns ? declared.data_columns->value : 0);
    check_column_names(declared, names, report.findings);
    evaluate_site_scan(declared, scan.plan, scan.totals, report.findings);
    // Where the radiation's daily cycle can be set beside the sun's, it
    // judges the clock and the longitude better than their signs do.
    if (evaluate_sun_scan(scan.plan, scan.totals, report.findings) == SunTiming::kNotJudged) {
      check_longitude_against_offset(declared, report.findings);
    }
    fold_consequences(declared, scan.plan, scan.totals, report.findings);
    report.parameters = parameter_rows(declared, &scan.plan, &scan.totals);
    name_parameter_columns(report.parameters, names);
    raise_statuses_by_findings(report.findings, report.parameters);
    // The page is made from the report, so the findings must be in order before that and not just
    // at the return.
    report.findings.put_in_report_order();
    if (page) *page = make_report_page(declared, scan.plan, scan.totals, report);
  } else {
    check_longitude_against_offset(declared, report.findings);
    report.parameters = parameter_rows(declared, nullptr, nullptr);
  }
  report.findings.put_in_report_order();
  return report;
}

}  // namespace mkmta::check
