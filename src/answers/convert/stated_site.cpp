/*
 * Scans the lines above the first data row for a name, a colon and a number, and keeps the first
 * usable latitude, longitude and elevation. Each line is cut at its first colon and the name is
 * matched in lower case, while the remark keeps the name as written, with its line number, so that
 * an answer can be traced back.
 */
#include "answers/convert/stated_site.h"


#include "common/escaped.h"
#include "common/lower_case.h"
#include "met/row/line_fields.h"
#include "metafile/units_keywords.h"

namespace mkmta::answers {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The units of an elevation its name states: "(m)", "[ft]", "meters".
std::string elevation_units(const std::string& name) {
  // Expects a name already in lower case. Feet are tried before metres, and an empty result means
  // the name states neither.
  for (std::string_view feet : {"(ft)", "[ft]", "feet", "(f)"}) {
    if (name.find(feet) != std::string::npos) return std::string(units::kFoot);
  }
  for (std::string_view metres : {"(m)", "[m]", "meter", "metre", "(m a.s.l.)"}) {
    if (name.find(metres) != std::string::npos) return std::string(units::kMeter);
  }
  return {};
}

}  // namespace

StatedSite stated_site(const RawTable& table, std::string_view file) {
  StatedSite site;
  for (std::size_t i = 0; i < table.first_row; ++i) {
    const std::string_view line = table.lines[i];
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string name = lower_case(trimmed(line.substr(0, colon)));
    const std::string value(trimmed(line.substr(colon + 1)));
    if (!met::is_met_number(value)) continue;
    std::optional<StatedValue>* target = nullptr;
    if (name.starts_with("latitude") || name == "lat") target = &site.latitude;
    if (name.starts_with("longitude") || name == "lon" || name == "long") target = &site.longitude;
    if (name.starts_with("elevation") || name.starts_with("altitude")) target = &site.elevation;
    // The first statement wins: a target already filled is left alone, so a later duplicate
    // changes nothing.
    if (!target || *target) continue;
    StatedValue stated{value, {}, "line " + std::to_string(i + 1) + " of " + quoted_for_diagnostic(file) + ": " +
                                      printable(std::string(trimmed(line.substr(0, colon)))) + ": " + value};
    if (target == &site.elevation) {
      stated.units = elevation_units(name);
      // The target stays empty, so a later elevation line that does state its units can still fill
      // it.
      if (stated.units.empty()) continue;  // an elevation without its units is not taken
    }
    *target = std::move(stated);
  }
  return site;
}

}  // namespace mkmta::answers
