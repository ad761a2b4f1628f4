#include "answers/convert/raw_formats.h"

#include <cmath>

#include "common/escaped.h"
#include "met/row/line_fields.h"
#include "metafile/units_keywords.h"

namespace mkmta::answers {
namespace {

std::string line_remark(std::size_t line, std::string_view file, std::string_view what) {
  return "line " + std::to_string(line + 1) + " of " + quoted_for_diagnostic(file) + ": " + std::string(what);
}

// TMY3: line 1 is the site (station, name, state, time zone, latitude,
// longitude, elevation in m); line 2 begins with the date and time names;
// its stamps are local standard time of that zone.
std::vector<std::string> tmy3_site_fields(const RawTable& table) {
  if (table.lines.size() < 2 || table.first_row < 2) return {};
  std::vector<std::string> fields = met::row_fields(table.lines[0]);
  if (fields.size() != 7 || !table.lines[1].starts_with("Date (MM/DD/YYYY),Time (HH:MM)")) return {};
  for (std::size_t i : {3, 4, 5, 6}) {
    if (!met::is_met_number(fields[i])) return {};
  }
  return fields;
}

bool tmy3_marks(const RawTable& table) { return !tmy3_site_fields(table).empty(); }

void tmy3_site(const RawTable& table, std::string_view file, StatedSite& site) {
  std::vector<std::string> fields = tmy3_site_fields(table);
  site.latitude = StatedValue{fields[4], {}, line_remark(0, file, "the TMY3 site's latitude")};
  site.longitude = StatedValue{fields[5], {}, line_remark(0, file, "the TMY3 site's longitude")};
  site.elevation = StatedValue{fields[6], std::string(units::kMeter), line_remark(0, file, "the TMY3 site's elevation")};
  site.offset = StatedValue{fields[3], {}, line_remark(0, file, "the TMY3 time zone, of its local standard time stamps")};
}

// USCRN sub-hourly: no header, 23 fields a row (NOAA's documentation of
// the files); stamps in UTC, then in local standard time; longitude and
// latitude in every row. The solar radiation is the global, on a level
// surface; the names say so, and the units the documentation gives.
constexpr std::string_view kUscrnColumns[] = {
    "WBANNO", "UTC_DATE", "UTC_TIME", "LST_DATE", "LST_TIME", "CRX_VN", "LONGITUDE", "LATITUDE",
    "AIR_TEMPERATURE (C)", "PRECIPITATION (mm)", "GLOBAL_SOLAR_RADIATION (W/m2)", "SR_FLAG",
    "SURFACE_TEMPERATURE (C)", "ST_TYPE", "ST_FLAG", "RELATIVE_HUMIDITY (%)", "RH_FLAG",
    "SOIL_MOISTURE_5", "SOIL_TEMPERATURE_5 (C)", "WETNESS", "WET_FLAG", "WIND_1_5 (m/s)", "WIND_FLAG"};
constexpr double kUscrnMissing[] = {-99, -99.0};

bool uscrn_marks(const RawTable& table) {
  if (table.width != 23 || table.first_row != 0 || table.fields.empty()) return false;
  const std::vector<std::string>& row = table.fields.front();
  return row[1].size() == 8 && row[3].size() == 8 && met::is_met_number(row[6]) && met::is_met_number(row[7]);
}

void uscrn_site(const RawTable& table, std::string_view file, StatedSite& site) {
  const std::vector<std::string>& first = table.fields.front();
  for (const std::vector<std::string>& row : table.fields) {
    if (row[6] != first[6] || row[7] != first[7]) return;  // a station that moved: not taken
  }
  const std::string where = "the USCRN longitude and latitude of every row, as line " +
                            std::to_string(table.rows.front() + 1) + " of " + quoted_for_diagnostic(file);
  site.latitude = StatedValue{first[7], {}, where};
  site.longitude = StatedValue{first[6], {}, where};
  site.offset = StatedValue{"0", {}, "the USCRN stamps taken, in UTC"};
}

constexpr RawFormat kFormats[] = {
    {"TMY3", tmy3_marks, {}, tmy3_site, {}},
    {"USCRN", uscrn_marks, kUscrnColumns, uscrn_site, kUscrnMissing},
};

}  // namespace

const RawFormat* recognised_format(const RawTable& table) {
  for (const RawFormat& format : kFormats) {
    if (format.marks(table)) return &format;
  }
  return nullptr;
}

void name_columns(const RawFormat& format, RawTable& table) {
  if (!table.names.empty() || format.columns.size() != static_cast<std::size_t>(table.width)) return;
  table.names.assign(format.columns.begin(), format.columns.end());
}

}  // namespace mkmta::answers
