#include "answers/convert/raw_formats.h"

#include <algorithm>
#include <cmath>

#include "common/escaped.h"
#include "met/names/names_line.h"
#include "met/row/line_fields.h"
#include "metafile/column_names.h"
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
// surface: the name says so.
constexpr FormatColumn kUscrnColumns[] = {
    {"WBANNO"}, {"UTC_DATE"}, {"UTC_TIME"}, {"LST_DATE"}, {"LST_TIME"}, {"CRX_VN"}, {"LONGITUDE"},
    {"LATITUDE"}, {"AIR_TEMPERATURE (C)", -9999}, {"PRECIPITATION (mm)", -9999},
    {"GLOBAL_SOLAR_RADIATION (W/m2)", -99999}, {"SR_FLAG"}, {"SURFACE_TEMPERATURE (C)", -9999}, {"ST_TYPE"},
    {"ST_FLAG"}, {"RELATIVE_HUMIDITY (%)", -9999}, {"RH_FLAG"}, {"SOIL_MOISTURE_5", -99},
    {"SOIL_TEMPERATURE_5 (C)", -9999}, {"WETNESS", -9999}, {"WET_FLAG"}, {"WIND_1_5 (m/s)", -99}, {"WIND_FLAG"}};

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

// EPW (EnergyPlus weather): LOCATION first, seven more header records,
// then rows of 35 fields, each with its own missing value (the EPW data
// dictionary). Stamps in local standard time of the LOCATION's zone; the
// radiation is the energy of the hour in Wh/m2, which is the hour's mean in
// W/m2; the pressure is in Pa.
constexpr FormatColumn kEpwColumns[] = {
    {"Year"}, {"Month"}, {"Day"}, {"Hour"}, {"Minute"}, {"Data Source and Uncertainty Flags"},
    {"Dry Bulb Temperature (C)", 99.9}, {"Dew Point Temperature (C)", 99.9}, {"Relative Humidity (%)", 999},
    {"Station Pressure (Pa)", 999999}, {"Extraterrestrial Horizontal Radiation (W/m2)", 9999},
    {"Extraterrestrial Direct Normal Radiation (W/m2)", 9999},
    {"Horizontal Infrared Radiation Intensity (W/m2)", 9999}, {"Global Horizontal Radiation (W/m2)", 9999},
    {"Direct Normal Radiation (W/m2)", 9999}, {"Diffuse Horizontal Radiation (W/m2)", 9999},
    {"Global Horizontal Illuminance (lux)", 999999}, {"Direct Normal Illuminance (lux)", 999999},
    {"Diffuse Horizontal Illuminance (lux)", 999999}, {"Zenith Luminance (Cd/m2)", 9999},
    {"Wind Direction (degrees)", 999}, {"Wind Speed (m/s)", 999}, {"Total Sky Cover (tenths)", 99},
    {"Opaque Sky Cover (tenths)", 99}, {"Visibility (km)", 9999}, {"Ceiling Height (m)", 99999},
    {"Present Weather Observation"}, {"Present Weather Codes", 999999999}, {"Precipitable Water (mm)", 999},
    {"Aerosol Optical Depth (thousandths)", 0.999}, {"Snow Depth (cm)", 999}, {"Days Since Last Snowfall", 99},
    {"Albedo", 999}, {"Liquid Precipitation Depth (mm)", 999}, {"Liquid Precipitation Quantity (hr)", 99}};

std::vector<std::string> epw_location(const RawTable& table) {
  if (table.lines.empty() || !table.lines[0].starts_with("LOCATION,")) return {};
  std::vector<std::string> fields = met::row_fields(table.lines[0]);
  if (fields.size() != 10) return {};
  for (std::size_t i : {6, 7, 8, 9}) {
    if (!met::is_met_number(fields[i])) return {};
  }
  return fields;
}

bool epw_marks(const RawTable& table) { return table.width == 35 && !epw_location(table).empty(); }

void epw_site(const RawTable& table, std::string_view file, StatedSite& site) {
  std::vector<std::string> fields = epw_location(table);
  site.latitude = StatedValue{fields[6], {}, line_remark(0, file, "the EPW LOCATION's latitude")};
  site.longitude = StatedValue{fields[7], {}, line_remark(0, file, "the EPW LOCATION's longitude")};
  site.elevation = StatedValue{fields[9], std::string(units::kMeter), line_remark(0, file, "the EPW LOCATION's elevation")};
  site.offset = StatedValue{fields[8], {}, line_remark(0, file, "the EPW LOCATION's time zone, of its stamps")};
}

// NSRDB PSM3 and PSM4: a line of metadata names, their values, then the
// names line; stamps in local standard time of the metadata's time zone.
bool nsrdb_marks(const RawTable& table) {
  return table.first_row >= 3 && table.lines[0].starts_with("Source,Location ID,") &&
         table.lines[1].starts_with("NSRDB,");
}

void nsrdb_site(const RawTable& table, std::string_view file, StatedSite& site) {
  // Names hold blanks ("Location ID"): both lines are split at commas alone.
  std::vector<std::string> names = met::names_line_fields(table.lines[0], true),
                           values = met::names_line_fields(table.lines[1], true);
  auto take = [&](std::string_view name, std::optional<StatedValue>& into, std::string_view units) {
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
      if (names[i] != name || !met::is_met_number(values[i])) continue;
      into = StatedValue{values[i], std::string(units),
                         line_remark(1, file, "the NSRDB metadata's " + std::string(name))};
      return;
    }
  };
  take("Latitude", site.latitude, {});
  take("Longitude", site.longitude, {});
  take("Elevation", site.elevation, units::kMeter);
  take("Time Zone", site.offset, {});
}

// SOLRAD 1-minute files: the station's name, then latitude, longitude,
// elevation in m, the site's zone and the version; rows in UTC of 22
// fields, or 31 where the station measures infrared, each value followed
// by its QC flag, then the standard deviations (NOAA's README of the
// files). -9999.9 marks a missing value.
constexpr FormatColumn kSolradColumns[] = {
    {"Year"}, {"DOY"}, {"Month"}, {"Day"}, {"Hour"}, {"Minute"}, {"dt"}, {"Solar zenith (degrees)"},
    {"Global radiation (W/m2)"}, {"qc_dwpsp"}, {"Direct normal radiation (W/m2)"}, {"qc_direct"},
    {"Diffuse radiation (W/m2)"}, {"qc_diffuse"}, {"uvb"}, {"qc_uvb"}, {"uvb_temp"}, {"qc_uvb_temp"},
    {"sd_dwpsp"}, {"sd_direct"}, {"sd_diffuse"}, {"sd_uvb"}};
constexpr FormatColumn kSolradInfraredColumns[] = {
    {"Year"}, {"DOY"}, {"Month"}, {"Day"}, {"Hour"}, {"Minute"}, {"dt"}, {"Solar zenith (degrees)"},
    {"Global radiation (W/m2)"}, {"qc_dwpsp"}, {"Direct normal radiation (W/m2)"}, {"qc_direct"},
    {"Diffuse radiation (W/m2)"}, {"qc_diffuse"}, {"uvb"}, {"qc_uvb"}, {"uvb_temp"}, {"qc_uvb_temp"},
    {"Downwelling infrared (W/m2)"}, {"qc_dpir"}, {"dpirc"}, {"qc_dpirc"}, {"dpird"}, {"qc_dpird"},
    {"sd_dwpsp"}, {"sd_direct"}, {"sd_diffuse"}, {"sd_uvb"}, {"sd_dpir"}, {"sd_dpirc"}, {"sd_dpird"}};

std::vector<std::string> solrad_site_fields(const RawTable& table) {
  if (table.first_row != 2) return {};
  std::vector<std::string> fields = met::row_fields(table.lines[1]);
  if (fields.size() != 6 || fields[4] != "version") return {};
  for (std::size_t i : {0, 1, 2, 3}) {
    if (!met::is_met_number(fields[i])) return {};
  }
  return fields;
}

bool solrad_marks(const RawTable& table) { return table.width == 22 && !solrad_site_fields(table).empty(); }
bool solrad_infrared_marks(const RawTable& table) { return table.width == 31 && !solrad_site_fields(table).empty(); }

void solrad_site(const RawTable& table, std::string_view file, StatedSite& site) {
  std::vector<std::string> fields = solrad_site_fields(table);
  site.latitude = StatedValue{fields[0], {}, line_remark(1, file, "the SOLRAD site's latitude")};
  site.longitude = StatedValue{fields[1], {}, line_remark(1, file, "the SOLRAD site's longitude")};
  site.elevation = StatedValue{fields[2], std::string(units::kMeter), line_remark(1, file, "the SOLRAD site's elevation")};
  site.offset = StatedValue{"0", {}, "SOLRAD rows are in UTC, whatever zone line 2 of " +
                                         quoted_for_diagnostic(file) + " gives the site (" + fields[3] + ")"};
}

// PVGIS time series: Name: value lines of the site (read as any file's
// are), the column line, rows stamped yyyymmdd:HHMM in UTC, then a footer.
bool pvgis_marks(const RawTable& table) {
  return !table.lines.empty() && table.lines[0].starts_with("Latitude (decimal degrees):") &&
         !table.names.empty() && table.names[0] == "time";
}

void pvgis_site(const RawTable&, std::string_view, StatedSite& site) {
  site.offset = StatedValue{"0", {}, "PVGIS stamps are in UTC"};
}

// Campbell Scientific TOA5: four header lines of quoted fields
// (environment, names, units, processing), quoted stamps, NAN; the
// logger's clock has no zone of its own.
bool toa5_marks(const RawTable& table) {
  return table.first_row == 4 && table.lines[0].starts_with("\"TOA5\"") && table.names_line == 2;
}

void no_site(const RawTable&, std::string_view, StatedSite&) {}

// AmeriFlux and FLUXNET: TIMESTAMP_START and TIMESTAMP_END as
// yyyymmddHHMM, -9999 for missing, the networks' variable codes with their
// units (AmeriFlux's data variables page); _F (gap-filled), _PI and
// position suffixes (_1_1_1) are kept apart from the code.
constexpr CodeName kAmerifluxCodes[] = {
    {"TA", "Air temperature (C)"},         {"RH", "Relative humidity (%)"},
    {"PA", "Air pressure (kPa)"},          {"WS", "Wind speed (m/s)"},
    {"WD", "Wind direction (degrees)"},    {"SW_IN", "Global shortwave (W/m2)"},
    {"LW_IN", "Downwelling longwave (W/m2)"}, {"TS", "Soil temperature (C)"},
    {"TD", "Dew point (C)"}};

bool ameriflux_marks(const RawTable& table) {
  return std::find(table.names.begin(), table.names.end(), "TIMESTAMP_START") != table.names.end();
}

// A code without its suffixes: TA_F_1_1_1 is TA.
std::string_view base_code(std::string_view name) {
  while (true) {
    std::size_t under = name.rfind('_');
    if (under == std::string_view::npos) return name;
    std::string_view suffix = name.substr(under + 1);
    bool digits = !suffix.empty() && suffix.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits && suffix != "F" && suffix != "PI") return name;
    name = name.substr(0, under);
  }
}

constexpr RawFormat kFormats[] = {
    {"AmeriFlux", ameriflux_marks, {}, no_site, {}, 0, kAmerifluxCodes},
    {"TOA5", toa5_marks, {}, no_site, {}, 3},
    {"PVGIS", pvgis_marks, {}, pvgis_site},
    {"TMY3", tmy3_marks, {}, tmy3_site},
    {"USCRN", uscrn_marks, kUscrnColumns, uscrn_site},
    {"EPW", epw_marks, kEpwColumns, epw_site,
     "radiation in Wh/m2 of each hour, its mean in W/m2; each field's own missing value"},
    {"NSRDB", nsrdb_marks, {}, nsrdb_site},
    {"SOLRAD", solrad_marks, kSolradColumns, solrad_site},
    {"SOLRAD", solrad_infrared_marks, kSolradInfraredColumns, solrad_site},
};

}  // namespace

const RawFormat* recognised_format(const RawTable& table) {
  for (const RawFormat& format : kFormats) {
    if (format.marks(table)) return &format;
  }
  return nullptr;
}

std::string name_columns(const RawFormat& format, RawTable& table) {
  if (table.names.empty() && format.columns.size() == static_cast<std::size_t>(table.width)) {
    for (const FormatColumn& column : format.columns) table.names.emplace_back(column.name);
  }
  std::string renamed;
  for (std::string& name : table.names) {
    for (const CodeName& code : format.codes) {
      if (base_code(name) != code.code) continue;
      renamed += (renamed.empty() ? "" : ", ") + quoted_for_diagnostic(name) + " as " +
                 quoted_for_diagnostic(code.name);
      name = std::string(code.name);
      break;
    }
  }
  if (format.units_line == 0 || static_cast<std::size_t>(format.units_line) > table.first_row) return renamed;
  const std::vector<std::string> units =
      met::names_line_fields(table.lines[static_cast<std::size_t>(format.units_line - 1)], true);
  if (units.size() != table.names.size()) return renamed;
  for (std::size_t i = 0; i < units.size(); ++i) {
    std::string& name = table.names[i];
    const ColumnNameReading alone = read_column_name(name);
    // TOA5 writes TS and RN as the "units" of its stamp and record number.
    if (units[i].empty() || units[i] == "TS" || units[i] == "RN" || alone.unit != NamedUnit::kNone) continue;
    std::string with = name + " (" + units[i] + ")";
    if (read_column_name(with).line == alone.line) name = std::move(with);
  }
  return renamed;
}

std::optional<double> column_missing(const RawFormat* format, int column) {
  if (!format || column < 0 || static_cast<std::size_t>(column) >= format->columns.size()) return std::nullopt;
  return format->columns[static_cast<std::size_t>(column)].missing;
}

}  // namespace mkmta::answers
