// Column names from the met file's header line: how the line is split and
// chosen, the names the report shows for the real Greensboro fixture, and
// faults seeded into its header, each with the finding worked out by hand.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "checker/evaluation/columns/header_names.h"
#include "support/check_texts.h"
#include "support/temp_dir.h"

namespace mkmta::check {
namespace {

// Without quotes, a run of blanks or tabs parts two fields, and a comma takes in the blanks around
// it. Two commas in a row keep an empty field between them, while a comma at the end of the line
// adds none. A carriage return is dropped, so a line from a CRLF file gives the same names. Inside
// quotes, blanks and commas belong to the name, a doubled quote stands for one, and a quote left
// open runs to the end of the line. An empty line gives no fields at all, not one empty field.
TEST(HeaderFields, SplitAsRowsWithQuotedFieldsWhole) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"YEAR  DAY\tHOUR", {"YEAR", "DAY", "HOUR"}},
      {"a , b ,c,", {"a", "b", "c"}},
      {"a,,b", {"a", "", "b"}},
      {"a b\r", {"a", "b"}},
      {"\"Wind Speed (m/s)\",\"Temp, air (C)\",RH", {"Wind Speed (m/s)", "Temp, air (C)", "RH"}},
      {"\"say \"\"hi\"\"\" x", {"say \"hi\"", "x"}},
      {"\"not closed, at all", {"not closed, at all"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // The default HeaderText leaves the splitting to the line alone: no lines or row width from a
    // file have a say here.
    EXPECT_EQ(header_fields(HeaderText{}, c.line), c.fields) << c.line;
  }
}

// A line counts as names when its number of fields fits the data and enough of them are not
// numbers; otherwise the result is empty. With 4 data columns, "YEAR 2 TEMP 4" has the right
// number of fields, but two of the four are numbers, so it is refused.
TEST(HeaderNames, TheLastLineThatNamesTheColumns) {
  struct Case {
    std::string what;
    std::vector<std::string> lines;
    // The count a line of names is held against first; most cases meet it exactly.
    std::int64_t data_columns;
    // The fields of the row after the header, a second count that names may match. With 4 data
    // columns and a first row of 3 fields, three names are still taken; two names against 3 and 3
    // are not. Cases that do not turn on it leave it at 0.
    int next_line_fields;
    std::vector<std::string> names;
  };
  // "Temp RH" over "C %" shows that the last fitting line does not simply win: a line of units
  // gives way to the names above it. The same "C %" with nothing above it is taken as the names.
  const Case cases[] = {
      {"a title, then the names", {"Station 723170 June", "YEAR DAY TEMP"}, 3, 0, {"YEAR", "DAY", "TEMP"}},
      {"names, then a line of numbers", {"YEAR DAY TEMP", "1989 152 21.7"}, 3, 0, {"YEAR", "DAY", "TEMP"}},
      {"as many names as the first row has fields", {"YEAR DAY TEMP"}, 4, 3, {"YEAR", "DAY", "TEMP"}},
      {"names, then their units", {"Temp RH", "C %"}, 2, 0, {"Temp", "RH"}},
      {"units alone are still names", {"C %"}, 2, 0, {"C", "%"}},
      {"a name too few", {"YEAR DAY"}, 3, 3, {}},
      {"half of them numbers", {"YEAR 2 TEMP 4"}, 4, 0, {}},
      {"no header line", {}, 3, 0, {}},
  };
  for (const Case& c : cases) {
    HeaderText header;
    header.lines = c.lines;
    header.next_line_fields = c.next_line_fields;
    EXPECT_EQ(column_names(header, c.data_columns), c.names) << c.what;
  }
}

// The real Greensboro fixture: June 1989, hourly; its second header line
// names the 13 columns the meta file assigns, in order.
const std::string kGreensboroNames =
    "YEAR  DAY HOUR GHI_WM2 DNI_WM2 DHI_WM2 TEMP_C DEWPT_C RH_PCT PRES_MB WDIR_DEG WSPD_MS VIS_KM";

std::string greensboro_met() { return test::fixture("real/greensboro.met"); }
std::string greensboro_meta() { return test::fixture("real/greensboro.mta"); }

// The met file with its names line replaced.
std::string with_names(const std::string& names) {
  std::string met = greensboro_met();
  std::size_t at = met.find(kGreensboroNames);
  // This has to be an EXPECT, since an ASSERT cannot be used in a function that returns a value.
  // If the fixture's names line ever changes, kGreensboroNames must change with it, or the replace
  // below throws std::out_of_range.
  EXPECT_NE(at, std::string::npos);
  return met.replace(at, kGreensboroNames.size(), names);
}

// The met file as CSV: the names line replaced, the fields of each data
// row joined by commas.
std::string as_csv(const std::string& names) {
  std::string met = with_names(names);
  std::string out;
  std::size_t line = 0;
  // The body moves start on to the next line itself; the loop header only counts lines, from 0.
  for (std::size_t start = 0; start < met.size(); ++line) {
    std::size_t end = met.find('\n', start);
    std::string text = met.substr(start, end - start);
    start = end + 1;
    if (line >= 2) {
      std::vector<std::string> fields = header_fields(HeaderText{}, text);
      text.clear();
      // A comma goes before each field but the first, which is told by the text still being empty.
      // This relies on the first field of a data row not being empty.
      for (const std::string& field : fields) text += (text.empty() ? "" : ",") + field;
    }
    out += text + "\n";
  }
  return out;
}

TEST(ColumnNamesCheck, GreensboroShowsTheNameOfEachColumn) {
  CheckReport report = test::check_texts(greensboro_meta(), greensboro_met());
  // The untouched fixture must give no findings, so any finding in the cases below comes from the
  // header put in its place.
  test::expect_findings(report, {});
  // Keyword and name, in the order of the meta file's lines.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"EDCS_AC_YEAR_COMMON_ERA", "YEAR"},
      {"EDCS_AC_DAY_OF_YEAR", "DAY"},
      {"EDCS_AC_HOUR_OF_DAY", "HOUR"},
      {"EDCS_AC_ATMOSPHERIC_PRESSURE", "PRES_MB"},
      {"EDCS_AC_AIR_TEMPERATURE", "TEMP_C"},
      {"EDCS_AC_RELATIVE_HUMIDITY", "RH_PCT"},
      {"EDCS_AC_DEWPOINT_TEMPERATURE", "DEWPT_C"},
      {"EDCS_AC_WIND_SPEED", "WSPD_MS"},
      {"EDCS_AC_WIND_DIRECTION", "WDIR_DEG"},
      {"RADIATION_SOLAR_GLOBAL", "GHI_WM2"},
      {"EDCS_AC_RADIATION_SOLAR_DIRECT", "DNI_WM2"},
      {"EDCS_AC_RADIATION_SOLAR_DIFFUSED", "DHI_WM2"},
      {"VISIBILITY_DISTANCE", "VIS_KM"},
  };
  // The sizes must agree before the loop indexes both lists; ASSERT ends the test here if they do
  // not.
  ASSERT_EQ(report.parameters.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(report.parameters[i].keyword, expected[i].first);
    EXPECT_EQ(report.parameters[i].column_name, expected[i].second) << expected[i].first;
  }
}

// The names do not depend on how the file is cut into blocks, nor on the
// number of threads: here the header lines end one block.
TEST(ColumnNamesCheck, SameNamesWhateverTheBlocks) {
  // One wrong unit in the names gives the test a finding to compare as well as a name, so both are
  // shown to survive every cut.
  std::string met = with_names(
      "YEAR  DAY HOUR GHI_WM2 DNI_WM2 DHI_WM2 TEMP_C DEWPT_C RH_PCT PRES_MB WDIR_DEG WSPD_mph VIS_KM");
  // The inner find gives the first newline and the outer one the second, so this is the offset of
  // the first data row. A block of this size holds just the two header lines; one byte more also
  // takes in the start of the first row.
  std::size_t header_end = met.find('\n', met.find('\n') + 1) + 1;
  for (std::size_t block_size : {header_end, header_end + 1, std::size_t{4096}}) {
    for (int threads : {1, 2}) {
      SCOPED_TRACE("block size " + std::to_string(block_size) + ", threads " + std::to_string(threads));
      CheckReport report = test::check_texts(greensboro_meta(), met,
                                             ScanOptions{.threads = threads, .block_size = block_size});
      ASSERT_EQ(report.findings.entries().size(), 1u);
      EXPECT_EQ(report.findings.entries()[0].code, "column-name-units");
      EXPECT_EQ(report.findings.entries()[0].line, 30);
      // Index 7 is wind speed, the eighth parameter in the order of the meta file's lines, not the
      // met file's column 12.
      EXPECT_EQ(report.parameters[7].column_name, "WSPD_mph");
    }
  }
}

// Severity, source and cause are not listed because they are the same for every header finding,
// and the loop below checks them as constants.
struct Expected {
  std::int64_t line;  // of the meta file
  std::string_view code;
  // Only the beginning of the message need be given.
  std::string message;
  std::string keyword;
  std::int64_t met_column;
};

struct FaultCase {
  std::string name;
  std::string met;
  // In the order of the meta file's lines; empty when the header must not warn.
  std::vector<Expected> findings;
};

TEST(ColumnNamesCheck, HeadersThatContradictTheMetaFile) {
  const FaultCase cases[] = {
      {"wind speed named in mph, declared m/s",
       with_names("YEAR  DAY HOUR GHI_WM2 DNI_WM2 DHI_WM2 TEMP_C DEWPT_C RH_PCT PRES_MB WDIR_DEG WSPD_mph VIS_KM"),
       {{30, "column-name-units",
         "column 12 is named 'WSPD_mph' but the meta file declares METERS_PER_SECOND (the name says mph)",
         "EDCS_AC_WIND_SPEED", 12}}},
      {"air temperature named in Fahrenheit, declared Celsius",
       with_names("YEAR  DAY HOUR GHI_WM2 DNI_WM2 DHI_WM2 TEMP_F DEWPT_C RH_PCT PRES_MB WDIR_DEG WSPD_MS VIS_KM"),
       {{20, "column-name-units",
         "column 7 is named 'TEMP_F' but the meta file declares DEGREE_CELSIUS (the name says degrees Fahrenheit)",
         "EDCS_AC_AIR_TEMPERATURE", 7}}},
      {"visibility named in metres, declared kilometres",
       with_names("YEAR  DAY HOUR GHI_WM2 DNI_WM2 DHI_WM2 TEMP_C DEWPT_C RH_PCT PRES_MB WDIR_DEG WSPD_MS Hvis(m)"),
       {{60, "column-name-units",
         "column 13 is named 'Hvis(m)' but the meta file declares KILOMETER (the name says m)",
         "VISIBILITY_DISTANCE", 13}}},
      // Dew point and humidity named the other way round: the meta file's
      // line 27 (humidity, column 9) and line 28 (dew point, column 8).
      {"humidity and dew point names swapped",
       with_names("YEAR  DAY HOUR GHI_WM2 DNI_WM2 DHI_WM2 TEMP_C RH_PCT DEWPT_C PRES_MB WDIR_DEG WSPD_MS VIS_KM"),
       {{27, "column-name-parameter",
         "column 9 is named 'DEWPT_C' but the meta file assigns it to EDCS_AC_RELATIVE_HUMIDITY; the name "
         "suggests EDCS_AC_DEWPOINT_TEMPERATURE, which the meta file assigns to column 8",
         "EDCS_AC_RELATIVE_HUMIDITY", 9},
        {28, "column-name-parameter",
         "column 8 is named 'RH_PCT' but the meta file assigns it to EDCS_AC_DEWPOINT_TEMPERATURE; the name "
         "suggests EDCS_AC_RELATIVE_HUMIDITY, which the meta file assigns to column 9",
         "EDCS_AC_DEWPOINT_TEMPERATURE", 8}}},
      {"direct and diffuse names swapped",
       with_names("YEAR  DAY HOUR GHI_WM2 DHI_WM2 DNI_WM2 TEMP_C DEWPT_C RH_PCT PRES_MB WDIR_DEG WSPD_MS VIS_KM"),
       {{48, "column-name-parameter", "column 5 is named 'DHI_WM2'", "EDCS_AC_RADIATION_SOLAR_DIRECT", 5},
        {49, "column-name-parameter", "column 6 is named 'DNI_WM2'", "EDCS_AC_RADIATION_SOLAR_DIFFUSED", 6}}},
      // CSV: quoted names with blanks and commas, read without the quotes.
      {"quoted CSV names, wind speed in knots",
       as_csv("\"Year\",\"Day\",\"Hour\",\"GHI (W/m2)\",\"DNI (W/m2)\",\"DHI (W/m2)\",\"Temp (C)\","
              "\"Dew Point (C)\",\"RH (%)\",\"Pressure (mbar)\",\"Wind Direction (deg)\","
              "\"Speed, at 10m (knots)\",\"Visibility (km)\""),
       {{30, "column-name-units",
         "column 12 is named 'Speed, at 10m (knots)' but the meta file declares METERS_PER_SECOND (the name "
         "says knots)",
         "EDCS_AC_WIND_SPEED", 12}}},
      {"quoted CSV names, pressure in inches of mercury",
       as_csv("Year,Day,Hour,GHI,DNI,DHI,\"Air Temperature, C\",Td,RH,\"Pressure [inHg]\",Wdir,Wspd,Vis"),
       {{19, "column-name-units",
         "column 10 is named 'Pressure [inHg]' but the meta file declares MILLIBAR (the name says inHg)",
         "EDCS_AC_ATMOSPHERIC_PRESSURE", 10}}},
      // Names that must not warn: in agreement, or not clear.
      {"other spellings that agree",
       with_names("Year Doy Hr GHI DNI DHI Tair Td RH Press WD WS Visibility"), {}},
      {"quoted CSV names that agree",
       as_csv("\"Year\",\"Day\",\"Hour\",\"GHI [W/m^2]\",\"DNI [W/m^2]\",\"DHI [W/m^2]\",\"Dry-bulb (C)\","
              "\"Dew-point (C)\",\"RHum (%)\",\"Pressure (hPa)\",\"Wdir (degrees)\",\"Wspd (m/s)\",\"Vis (km)\""),
       {}},
      {"names that are not clear",
       with_names("YEAR  DAY HOUR GHI_source DNI DHI T min RH_PCT station_in WDIR_DEG speed_in km"), {}},
      {"a names line one name short is not read",
       with_names("YEAR  DAY HOUR GHI_WM2 DNI_WM2 DHI_WM2 TEMP_F DEWPT_C RH_PCT PRES_MB WDIR_DEG WSPD_mph"), {}},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    CheckReport report = test::check_texts(greensboro_meta(), c.met);
    const std::vector<Finding>& found = report.findings.entries();
    // Every finding goes into one text, so a failed check shows the whole list and not just the
    // entry that differs.
    std::string all;
    for (const Finding& finding : found) all += test::describe(finding) + "\n";
    // A wrong count ends the whole test, so the cases after it do not run.
    ASSERT_EQ(found.size(), c.findings.size()) << all;
    for (std::size_t i = 0; i < found.size(); ++i) {
      const Expected& expected = c.findings[i];
      EXPECT_EQ(found[i].severity, Severity::kWarning) << all;
      EXPECT_EQ(found[i].source, Source::kMeta) << all;
      EXPECT_EQ(found[i].line, expected.line) << all;
      EXPECT_EQ(found[i].code, expected.code) << all;
      EXPECT_EQ(found[i].cause, Cause::kDescription) << all;
      EXPECT_EQ(found[i].keyword, expected.keyword) << all;
      EXPECT_EQ(found[i].met_column, expected.met_column) << all;
      // rfind with position 0 can match only at the start, so this asks whether the message begins
      // with the expected text. The swapped direct and diffuse names rely on it: they give "column
      // 5 is named 'DHI_WM2'" and leave the rest open.
      EXPECT_EQ(found[i].message.rfind(expected.message, 0), 0u) << all;
    }
  }
}

// The table shows a quoted name without its quotes, "-" without a header
// line of names.
TEST(ColumnNamesCheck, TheReportShowsTheNames) {
  // The comma inside the quoted temperature name must not split it: that would make 14 names for
  // 13 columns.
  CheckReport named = test::check_texts(
      greensboro_meta(), as_csv("Year,Day,Hour,GHI,DNI,DHI,\"Temp, air (C)\",Td,RH,P,Wdir,Wspd,Vis"));
  EXPECT_EQ(named.parameters[4].keyword, "EDCS_AC_AIR_TEMPERATURE");
  EXPECT_EQ(named.parameters[4].column_name, "Temp, air (C)");

  // This line splits into three fields, "Greensboro", "June" and "1989", far from the 13 columns,
  // so it is not read as names and each parameter is left without one.
  CheckReport unnamed = test::check_texts(greensboro_meta(), with_names("Greensboro, June 1989"));
  for (const ParameterRow& row : unnamed.parameters) EXPECT_FALSE(row.column_name) << row.keyword;
  std::ostringstream text;
  write_text_report(unnamed, text);
  // "-" under the heading "name", four wide, then two blanks.
  EXPECT_NE(text.str().find(" 7  -     DEGREE_CELSIUS"), std::string::npos)
      << text.str();
  std::ostringstream json;
  // The JSON is written from the named report and the text above from the unnamed one, so a
  // present name and a missing one are each seen in one format.
  write_json_report(named, json);
  EXPECT_NE(json.str().find("\"column\": 7, \"column_name\": \"Temp, air (C)\""), std::string::npos)
      << json.str();
}

}  // namespace
}  // namespace mkmta::check
