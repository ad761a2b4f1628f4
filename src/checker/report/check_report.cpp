/*
 * Renders a finished check report as aligned text or as one JSON document, writing straight to the
 * caller's stream and leaving the report unchanged. The text form goes through a header, a
 * parameter table, the findings and a closing tally; the JSON form writes its object in one pass,
 * with commas placed by hand. Findings and parameters keep the order the report holds them in, so
 * sorting has to happen before either writer runs. File names and finding messages go through
 * `printable` for the text and through `json_string` for the JSON. The small helpers turn absent
 * values into "-" or "?" in the text and mostly into null in the JSON.
 */
#include "checker/report/check_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "met/time/time_stamps.h"
#include "checker/met_reading.h"
#include "common/escaped.h"

namespace mkmta::check {
namespace {

// "4, 7"
std::string column_list(const std::vector<int>& columns) {
  // The result also goes between the brackets of a JSON array in `write_json_met`, so it has to
  // stay plain numbers parted by commas.
  std::string text;
  for (int column : columns) text += (text.empty() ? "" : ", ") + std::to_string(column);
  return text;
}

constexpr char kHex[] = "0123456789ABCDEF";

// Printable ASCII runs from the space to the tilde; DEL (0x7f) and bytes from 0x80 up fall
// outside.
bool is_printable(unsigned char c) { return c >= 0x20 && c < 0x7f; }

// The JSON writer puts this word between quotes without escaping it, so it must hold no quote or
// backslash.
std::string severity_text(Severity severity) {
  return severity == Severity::kError ? "error" : "warning";
}

// Only a count of exactly 1 takes the singular: 0 gives "0 errors".
std::string count_text(std::int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}


std::string file_of(const CheckReport& report, Source source) {
  return source == Source::kMeta ? report.meta_file : report.met_file.value_or("");
}

// ---- text ----

// Units keywords without their common prefix keep the table narrow.
std::string short_units(const std::string& units) {
  // An empty keyword shows as "?", and one without the prefix stays whole. Only the table shortens
  // units; the JSON keeps the full keyword.
  constexpr std::string_view kPrefix = "EDCS_UNITS_";
  if (units.empty()) return "?";
  return units.starts_with(kPrefix) ? units.substr(kPrefix.size()) : units;
}

// Has the same signature as `optional_clock_time`, which lets `write_table` pick one of the two
// for each row.
std::string optional_number(const std::optional<double>& value) {
  return value ? number_text(*value) : "-";
}

// 1330 as "13:30".
std::string optional_clock_time(const std::optional<double>& value) {
  // Rounds to a whole hhmm first, then splits it into hours and minutes. A mean of hhmm values
  // need not be a time of day: 1100 and 1230 average to 1165, whose 65 minutes fail the check, so
  // it prints as the plain number "1165". 2400 passes and prints as "24:00".
  if (!value) return "-";
  const long long hhmm = std::llround(*value);
  if (hhmm < 0 || hhmm > 2400 || hhmm % 100 > 59) return number_text(*value);
  // The digits lose their leading zeros here and get them back below: 5 splits into "0" and "5"
  // and becomes "00:05".
  const std::string hours = std::to_string(hhmm / 100), minutes = std::to_string(hhmm % 100);
  return (hours.size() < 2 ? "0" : "") + hours + ":" + (minutes.size() < 2 ? "0" : "") + minutes;
}

void write_header(const CheckReport& report, std::ostream& out) {
  out << "meta file:    " << printable(report.meta_file) << "\n";
  if (!report.met_file) {
    out << "met file:     none given; the meta file was checked alone\n";
    return;
  }
  out << "met file:     " << printable(*report.met_file);
  // A met file can be named without a summary of what it holds; the header then ends with its
  // name.
  if (!report.met) {
    out << "\n";
    return;
  }
  const MetSummary& met = *report.met;
  out << ": " << count_text(met.lines, "line", "lines") << ", "
      << count_text(met.header_lines, "header line", "header lines") << ", "
      << count_text(met.rows, "data row", "data rows") << " in "
      << count_text(met.groups, "group", "groups") << "\n";
  out << "time stamps:  ";
  // A note takes the place of the stamps, even when a first time was read.
  if (!met.time_note.empty()) {
    out << met.time_note << "\n";
  } else if (met.first_time) {
    out << *met.first_time << " to " << met.last_time.value_or("?");
    // Then the first and last stamps are not the earliest and latest.
    if (met.year_changes > 0) {
      out << ", a typical year: the year changes " << count_text(met.year_changes, "time", "times")
          << ", each where a month begins";
    }
    if (met.backward_steps > 0) {
      out << " as read; time goes back " << count_text(met.backward_steps, "time", "times");
      // A line of 0 means none was recorded, so the position is left out.
      if (met.first_backward_line > 0) out << ", the first at line " << met.first_backward_line;
    }
    out << "\n";
  } else {
    out << "none read\n";
  }
  out << "time step:    declared "
      << (met.declared_step_seconds ? describe_seconds(*met.declared_step_seconds) : "unknown")
      << ", observed "
      << (met.observed_step_seconds ? describe_seconds(*met.observed_step_seconds) : "unknown")
      << "\n";
  if (met.observations) {
    out << "observations: declared " << *met.observations;
    // These words are compared literally with what the evaluation stored, and the JSON passes them
    // on unchanged. An empty or unknown word leaves just the declared number on the line.
    if (met.observations_match == "each group") {
      out << ", as many as the data rows of each of the " << met.groups << " groups";
    } else if (met.observations_match == "all rows") {
      out << ", as many as the data rows" << (met.groups > 1 ? " of all groups" : "");
    } else if (met.observations_match == "neither") {
      out << ", but the met file has " << count_text(met.rows, "data row", "data rows");
      if (met.groups > 1) {
        out << " in " << met.groups << " groups, " << met.first_group_rows
            << " in the first: neither matches";
      }
    }
    out << "\n";
  }
  if (!met.unused_columns.empty()) out << "unused columns: " << column_list(met.unused_columns) << "\n";
}

void write_table(const CheckReport& report, std::ostream& out) {
  if (report.parameters.empty()) {
    out << "\nNo parameter is assigned a column.\n";
    return;
  }
  // All cells are built as text before anything is printed, because a column's width depends on
  // its longest cell.
  std::vector<std::vector<std::string>> cells;
  cells.push_back({"parameter", "column", "name", "units", "n", "missing", "min", "mean", "max", "status"});
  for (const ParameterRow& row : report.parameters) {
    bool read = row.scanned;
    // Minimum, mean and maximum of one row share a formatter, so an hour column shows all three as
    // clock times where they are valid ones.
    auto value = row.clock_time ? optional_clock_time : optional_number;
    cells.push_back({row.keyword, std::to_string(row.column),
                     row.column_name ? shown_for_diagnostic(*row.column_name, 24) : "-",
                     short_units(row.units),
                     read ? std::to_string(row.count) : "-", read ? std::to_string(row.missing) : "-",
                     value(row.declared_min), value(row.declared_mean), value(row.declared_max),
                     row.status});
  }
  // Sized by the heading row, so each row must have exactly as many cells as there are headings: a
  // longer one would index past the end. Widths count bytes.
  std::vector<std::size_t> widths(cells.front().size(), 0);
  for (const auto& line : cells) {
    for (std::size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], line[i].size());
  }
  // Text columns are aligned left, numbers right.
  auto left = [](std::size_t column) {
    // The indexes follow the order of the headings: 0 is parameter, 2 name, 3 units and 9 status.
    // A column inserted among them shifts these numbers.
    return column == 0 || column == 2 || column == 3 || column >= 9;  // status
  };
  out << "\n";
  for (const auto& line : cells) {
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
      std::string pad(widths[i] - line[i].size(), ' ');
      if (i > 0) text += "  ";
      text += left(i) ? line[i] + pad : pad + line[i];
    }
    // The last column is padded on its right like the other text columns; this cuts the trailing
    // blanks.
    text.erase(text.find_last_not_of(' ') + 1);
    out << text << "\n";
  }
}

// ---- JSON ----

std::string json_number(double value) {
  // `to_chars` without a precision gives the shortest digits that read back as the same double,
  // whatever the locale, where `number_text` rounds to six digits. JSON has no infinity or NaN, so
  // these become null.
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  if (error != std::errc() || !std::isfinite(value)) return "null";
  return std::string(text, end);
}

std::string json_optional(const std::optional<double>& value) {
  return value ? json_number(*value) : "null";
}

std::string json_optional(const std::optional<std::int64_t>& value) {
  return value ? std::to_string(*value) : "null";
}

std::string json_optional(const std::optional<std::string>& value) {
  return value ? json_string(*value) : "null";
}

void write_json_met(const MetSummary& met, std::ostream& out) {
  out << "{\"lines\": " << met.lines << ", \"header_lines\": " << met.header_lines
      << ", \"rows\": " << met.rows << ", \"groups\": " << met.groups
      << ", \"first_time\": " << json_optional(met.first_time)
      << ", \"last_time\": " << json_optional(met.last_time)
      << ", \"declared_step_seconds\": " << json_optional(met.declared_step_seconds)
      << ", \"observed_step_seconds\": " << json_optional(met.observed_step_seconds)
      << ", \"observations\": " << json_optional(met.observations)
      << ", \"observations_match\": "
      << (met.observations_match.empty() ? "null" : json_string(met.observations_match));
  // Unlike the keys above, which are present even when null, these last two appear only when there
  // is something to tell.
  if (!met.unused_columns.empty()) out << ", \"unused_columns\": [" << column_list(met.unused_columns) << "]";
  if (met.year_changes > 0) out << ", \"typical_year_changes\": " << met.year_changes;
  out << "}";
}

}  // namespace

std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (is_printable(c)) {
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out + "\"";
}

std::string number_text(double value) {
  // Negative zero compares equal to 0, so it is caught here too.
  if (value == 0) return "0";  // no "-0"
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

void write_text_report(const CheckReport& report, std::ostream& out) {
  write_header(report, out);
  write_table(report, out);
  const std::vector<Finding>& findings = report.findings.entries();
  if (!findings.empty()) out << "\n";
  for (const Finding& finding : findings) {
    out << printable(file_of(report, finding.source));
    // A finding about the file as a whole has no line above 0 and prints the file name alone.
    if (finding.line > 0) out << ":" << finding.line;
    out << ": " << severity_text(finding.severity) << ": " << printable(finding.message) << " ["
        << finding.code << ", " << cause_name(finding.cause) << "]\n";
  }
  out << "\n" << summary_line(report) << "\n";
}

std::string summary_line(const CheckReport& report) {
  return count_text(report.findings.errors(), "error", "errors") + ", " +
         count_text(report.findings.warnings(), "warning", "warnings");
}

std::string_view cause_name(Cause cause) {
  return cause == Cause::kData ? "data" : "description";
}

void write_json_report(const CheckReport& report, std::ostream& out) {
  out << "{\n  \"schema\": " << kJsonSchema << ",\n  \"meta_file\": " << json_string(report.meta_file)
      << ",\n  \"met_file\": " << json_optional(report.met_file)
      << ",\n  \"errors\": " << report.findings.errors()
      << ",\n  \"warnings\": " << report.findings.warnings() << ",\n  \"met\": ";
  if (report.met) {
    write_json_met(*report.met, out);
  } else {
    out << "null";
  }
  out << ",\n  \"findings\": [";
  // Starts without a comma and gains one after the first entry, so no comma trails the last. It is
  // reset before the parameters, which reuse it.
  const char* separator = "\n    ";
  for (const Finding& finding : report.findings.entries()) {
    // Zero stands for "not set" in these fields and becomes null.
    auto whole = [](std::int64_t value) { return value > 0 ? std::to_string(value) : "null"; };
    out << separator << "{\"severity\": \"" << severity_text(finding.severity)
        << "\", \"code\": " << json_string(finding.code) << ", \"kind\": \""
        << cause_name(finding.cause) << "\", \"file\": "
        << json_string(file_of(report, finding.source)) << ", \"line\": " << whole(finding.line)
        << ", \"message\": " << json_string(finding.message) << ", \"keyword\": "
        << (finding.keyword.empty() ? "null" : json_string(finding.keyword))
        << ", \"met_column\": " << whole(finding.met_column) << ", \"count\": "
        << whole(finding.count) << ", \"first_line\": " << whole(finding.first_line)
        << ", \"stands_for\": " << finding.stands_for << "}";
    separator = ",\n    ";
  }
  // An empty list closes on the same line as "[]".
  out << (report.findings.entries().empty() ? "]" : "\n  ]") << ",\n  \"parameters\": [";
  separator = "\n    ";
  for (const ParameterRow& row : report.parameters) {
    // Null when the met file was not read for this parameter, so that a 0 means it was read and
    // nothing was counted.
    auto count = [&](std::int64_t value) { return row.scanned ? std::to_string(value) : "null"; };
    out << separator << "{\"keyword\": " << json_string(row.keyword) << ", \"line\": " << row.line
        << ", \"column\": " << row.column << ", \"column_name\": "
        << (row.column_name ? json_string(*row.column_name) : "null")
        << ", \"units\": " << json_string(row.units)
        << ", \"si_units\": " << (row.si_unit.empty() ? "null" : json_string(row.si_unit))
        << ", \"count\": " << count(row.count) << ", \"missing\": " << count(row.missing)
        << ", \"min\": " << json_optional(row.min) << ", \"mean\": " << json_optional(row.mean)
        << ", \"max\": " << json_optional(row.max)
        << ", \"declared_min\": " << json_optional(row.declared_min)
        << ", \"declared_mean\": " << json_optional(row.declared_mean)
        << ", \"declared_max\": " << json_optional(row.declared_max)
        << ", \"status\": " << json_string(row.status)
        << "}";
    separator = ",\n    ";
  }
  out << (report.parameters.empty() ? "]" : "\n  ]") << "\n}\n";
}

}  // namespace mkmta::check
