#pragma once

// One check from the bytes of a meta file and, optionally, a way to scan its
// met file: the report, findings in report order.

#include <functional>
#include <string>
#include <string_view>

#include "checker/report/check_report.h"
#include "checker/report/html/report_page.h"
#include "checker/scan/scan_engine.h"
#include "checker/scan/scan_plan.h"

namespace mkmta::check {

struct MetSource {
  std::string name;
  // Scans the met file by the plan, which the scan makes final.
  std::function<MetScan(const ScanPlan&)> scan;
};

// Throws CheckError when `meta_bytes` is empty or holds no meta record at all
// (another kind of file). With `page`, the scan of the met file also bins
// its values, and `page` gets the HTML report's page.
CheckReport check_meta_bytes(const std::string& meta_name, std::string_view meta_bytes,
                             const MetSource* met, ReportPage* page = nullptr);

}  // namespace mkmta::check
