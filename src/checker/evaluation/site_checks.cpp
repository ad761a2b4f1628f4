#include "checker/evaluation/site_checks.h"

#include <cmath>
#include <string>

#include "checker/report/check_report.h"
#include "metafile/catalogue.h"

namespace mkmta::check {
namespace {

std::string keyword_of(int line) { return std::string(catalogue_line(line).keyword); }

// Real time zones lie up to about 3 h from longitude/15.
constexpr double kZoneSpreadHours = 3.0;

}  // namespace

void check_longitude_against_offset(const DeclaredMet& met, FindingList& findings) {
  if (!met.longitude || !met.time_offset) return;
  double longitude = met.longitude->value;
  double offset = met.time_offset->value;
  // An offset of 0 is a file kept in UTC, wherever the site; on the
  // Greenwich meridian or the date line the longitude's sign says nothing.
  if (offset == 0 || longitude == 0 || std::abs(longitude) >= 180) return;
  if ((offset > 0) == (longitude > 0)) return;
  // Across the date line (Samoa, Kiribati) a zone lies 24 h from longitude/15.
  double distance = std::remainder(offset - longitude / 15, 24.0);
  if (std::abs(distance) <= kZoneSpreadHours) return;
  findings.add(Severity::kWarning, Source::kMeta, meta_line::kTimeOffset,
               keyword_of(meta_line::kTimeOffset) + " is " + met.time_offset->text +
                   " h, but the longitude is " + met.longitude->text +
                   ": the longitude's sign or the offset's sign is likely wrong");
}

}  // namespace mkmta::check
