/*
 * Builds one report by hand and compares what the JSON and text writers print for it with exact
 * expected pieces, so a change in wording, escaping or column layout shows up here. The JSON tests
 * look for fragments in the output and pass the whole of it through a small recursive-descent
 * recogniser, since fragments alone would not show a missing brace or comma. The text tests split
 * the output into lines and pick them by content or by position. Each test builds its own copy of
 * the report, so none depends on another; one JSON test runs the checker on short texts instead.
 */
#include "checker/report/check_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>
#include <string>

#include "support/check_texts.h"

namespace mkmta::check {
namespace {

// A strict JSON syntax check, enough to tell a valid document.
class JsonSyntax {
 public:
  // Keeps a view and copies nothing, so the text must outlive the object. A temporary such as
  // out.str() is fine as long as document() is called in the same full expression.
  explicit JsonSyntax(std::string_view text) : text_(text) {}

  // True only if one value fills the whole text: after it and any blanks the position must be at
  // the end, so "{} x" fails. The position is not reset, so an object is good for one call.
  bool document() {
    skip();
    if (!value()) return false;
    skip();
    return at_ == text_.size();
  }

 private:
  // The cast matters: std::isspace is undefined for a negative char, which a byte from 0x80 up can
  // be.
  void skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // Passes blanks first, then consumes c only if it is next. On failure the blanks stay consumed
  // but the other character does not, so a caller may try a different one.
  bool take(char c) {
    skip();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // substr clamps at the end of the text, so a cut-off word such as "tru" compares unequal instead
  // of being read past the end.
  bool literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  // Leaves the position just after the closing quote. Text that ends before that quote fails.
  bool string() {
    if (!take('"')) return false;
    while (at_ < text_.size()) {
      auto c = static_cast<unsigned char>(text_[at_++]);
      if (c == '"') return true;
      if (c < 0x20 || c >= 0x7f) return false;  // the report keeps to ASCII
      // From here on the byte is a backslash. The character after it is consumed as part of the
      // escape, so the quote in \" does not end the string.
      if (c != '\\') continue;
      if (at_ >= text_.size()) return false;
      char escape = text_[at_++];
      if (escape == 'u') {
        for (int i = 0; i < 4; ++i) {
          if (at_ >= text_.size() || !std::isxdigit(static_cast<unsigned char>(text_[at_++]))) return false;
        }
      } else if (std::string_view("\"\\/bfnrt").find(escape) == std::string_view::npos) {
        return false;
      }
    }
    return false;
  }
  // Needs at least one character, and that is how value() rejects whatever starts no other kind of
  // value: for the "]" in "[1,]" nothing is consumed and the result is false.
  bool number() {
    std::size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    while (at_ < text_.size() && std::string_view("0123456789.eE+-").find(text_[at_]) != std::string_view::npos) ++at_;
    return at_ > start;
  }
  // Chooses the kind of value by its first character and calls itself for members and elements, so
  // nesting is limited only by the stack.
  bool value() {
    skip();
    if (at_ >= text_.size()) return false;
    char c = text_[at_];
    if (c == '{') {
      ++at_;
      // The empty object is accepted before the loop, because the loop demands a member first and
      // again after each comma. That makes "{}" pass and a trailing comma fail.
      if (take('}')) return true;
      do {
        skip();
        if (!string() || !take(':') || !value()) return false;
      } while (take(','));
      return take('}');
    }
    if (c == '[') {
      ++at_;
      if (take(']')) return true;
      do {
        if (!value()) return false;
      } while (take(','));
      return take(']');
    }
    if (c == '"') return string();
    if (c == 't') return literal("true");
    if (c == 'f') return literal("false");
    if (c == 'n') return literal("null");
    return number();
  }

  std::string_view text_;
  // Next unread byte, at most text_.size(); the methods share it and move it only forward.
  std::size_t at_ = 0;
};

TEST(CheckReport, JsonStrings) {
  struct Case {
    std::string text;
    std::string json;
  };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
      {"tab\tline\n", "\"tab\\tline\\n\""},
      {std::string("nul\0bell\a", 9), "\"nul\\u0000bell\\u0007\""},
      {"esc\x1b[31m del\x7f", "\"esc\\u001B[31m del\\u007F\""},
      {"caf\xc3\xa9 \xff", "\"caf\\u00C3\\u00A9 \\u00FF\""},
  };
  for (const Case& c : cases) EXPECT_EQ(json_string(c.text), c.json);
}

// Negative zero loses its sign, 101325 keeps all six digits, and 1e7 goes over to exponent form.
TEST(CheckReport, Numbers) {
  EXPECT_EQ(number_text(273.15), "273.15");
  EXPECT_EQ(number_text(-0.0), "0");
  EXPECT_EQ(number_text(101325), "101325");
  EXPECT_EQ(number_text(1e7), "1e+07");
  EXPECT_EQ(number_text(0.0254), "0.0254");
}

// A report of every shape: meta and met findings, a hostile file name,
// counted rests, parameters read and not read.
CheckReport sample_report() {
  CheckReport report;
  report.meta_file = "site.mta";
  report.met_file = std::string("odd\x01name\xe9.dat");
  MetSummary met;
  met.lines = 10;
  met.rows = 9;
  met.groups = 1;
  met.header_lines = 1;
  met.first_time = "2001-001 00:00";
  met.last_time = "2001-001 08:00";
  met.declared_step_seconds = 3600;
  met.observed_step_seconds = 3600;
  met.observations = 9;
  met.observations_match = "all rows";
  report.met = met;
  report.findings.add({.severity = Severity::kError, .source = Source::kMeta, .line = 7,
                       .message = "TIME_STEP is 0.0", .code = "meta-value-range",
                       .keyword = "TIME_STEP"});
  report.findings.add({.severity = Severity::kWarning, .source = Source::kMet, .line = 3,
                       .message = "a \"quoted\" \x1b field", .code = "value-flag-lookalike",
                       .cause = Cause::kData, .keyword = "EDCS_AC_AIR_TEMPERATURE",
                       .met_column = 4, .count = 2, .first_line = 3});
  // One entry standing for seven findings: with the TIME_STEP error it makes the total 1 + 7 = 8
  // errors, though only two error entries are listed. It has no line, so JSON gives null and the
  // text form leaves the number out.
  report.findings.add({.severity = Severity::kError, .source = Source::kMet,
                       .message = "rows with too few fields: 7 more not listed", .stands_for = 7,
                       .code = "row-too-few-fields", .count = 7});
  // min, mean and max are in kelvin, the declared ones in degrees Celsius: 280.5 - 273.15 = 7.35
  // and 290 - 273.15 = 16.85. The two sets differ so that a test can tell which one a report
  // printed.
  ParameterRow read{.line = 20, .keyword = "EDCS_AC_AIR_TEMPERATURE", .column = 4,
                    .column_name = "Temp (C)", .units = "EDCS_UNITS_DEGREE_CELSIUS", .si_unit = "K", .scanned = true,
                    .count = 9, .missing = 1, .min = 273.15, .mean = 280.5, .max = 290,
                    .declared_min = 0, .declared_mean = 7.35, .declared_max = 16.85,
                    .status = "ok"};
  ParameterRow unread{.line = 19, .keyword = "EDCS_AC_ATMOSPHERIC_PRESSURE", .column = 12,
                      .units = "EDCS_UNITS_MILLIBAR", .si_unit = "Pa", .status = "not read"};
  // Clock times as hhmm numbers: 100 is 01:00 and 2400 is 24:00. No declared mean is set.
  ParameterRow hhmm{.line = 17, .keyword = "EDCS_AC_HOUR_OF_DAY", .column = 3,
                    .units = "EDCS_UNITS_HOUR", .si_unit = "h", .scanned = true, .count = 9,
                    .declared_min = 100, .declared_max = 2400, .clock_time = true, .status = "ok"};
  // The table test finds these rows by their distance from the header row, so this order must stay
  // in step with it.
  report.parameters = {unread, read, hhmm};
  return report;
}

// The fragments pin key order and spacing as well as values, and show that unset fields are
// written as null rather than left out. The row not read has null for its count and all its
// statistics.
TEST(CheckReport, JsonDocument) {
  std::ostringstream out;
  write_json_report(sample_report(), out);
  std::string json = out.str();
  EXPECT_TRUE(JsonSyntax(json).document()) << json;
  for (std::string part : {
           "{\n  \"schema\": 2,\n  \"meta_file\": \"site.mta\"",
           "\"errors\": 8", "\"warnings\": 1", "\"met_file\": \"odd\\u0001name\\u00E9.dat\"",
           "{\"severity\": \"error\", \"code\": \"meta-value-range\", \"kind\": \"description\", "
           "\"file\": \"site.mta\", \"line\": 7, \"message\": \"TIME_STEP is 0.0\", \"keyword\": "
           "\"TIME_STEP\", \"met_column\": null, \"count\": null, \"first_line\": null, "
           "\"stands_for\": 1}",
           "{\"severity\": \"warning\", \"code\": \"value-flag-lookalike\", \"kind\": \"data\", "
           "\"file\": \"odd\\u0001name\\u00E9.dat\", \"line\": 3, \"message\": \"a \\\"quoted\\\" "
           "\\u001B field\", \"keyword\": \"EDCS_AC_AIR_TEMPERATURE\", \"met_column\": 4, "
           "\"count\": 2, \"first_line\": 3, \"stands_for\": 1}",
           "\"line\": null, \"message\": \"rows with too few fields: 7 more not listed\", \"keyword\": "
           "null, \"met_column\": null, \"count\": 7, \"first_line\": null, \"stands_for\": 7}",
           "{\"keyword\": \"EDCS_AC_ATMOSPHERIC_PRESSURE\", \"line\": 19, \"column\": 12, "
           "\"column_name\": null, \"units\": "
           "\"EDCS_UNITS_MILLIBAR\", \"si_units\": \"Pa\", \"count\": null, \"missing\": null, \"min\": null, "
           "\"mean\": null, \"max\": null, \"declared_min\": null, \"declared_mean\": null, "
           "\"declared_max\": null, \"status\": \"not read\"}",
           "\"count\": 9, \"missing\": 1, \"min\": 273.15, \"mean\": 280.5, \"max\": 290, "
           "\"declared_min\": 0, \"declared_mean\": 7.35, \"declared_max\": 16.85, \"status\": \"ok\"",
           "\"observed_step_seconds\": 3600",
           "\"column\": 4, \"column_name\": \"Temp (C)\", \"units\": \"EDCS_UNITS_DEGREE_CELSIUS\"",
       }) {
    EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
  }
}

TEST(CheckReport, JsonOfARealCheckIsValid) {
  test::MetaText meta;
  // The bytes FF and 01 in the second data row would make the JSON invalid if they reached it
  // unescaped.
  std::string met = "h\n2001 1 0 12 1000\n2001 1 1 \xff\x01 1000\n2001 1 1 99 2\n";
  std::ostringstream out;
  write_json_report(test::check_texts(meta.text(), met), out);
  EXPECT_TRUE(JsonSyntax(out.str()).document()) << out.str();
  // Without a met text the report must still be a valid document, with "met" as null.
  std::ostringstream alone;
  write_json_report(test::check_texts(meta.text()), alone);
  EXPECT_TRUE(JsonSyntax(alone.str()).document()) << alone.str();
  EXPECT_NE(alone.str().find("\"met\": null"), std::string::npos);
}

// A newline at the end of the text adds no empty last line, so back() is the last line printed.
// Blank lines in between are kept and count in the indexes.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(CheckReport, TextFindingsInEditorForm) {
  std::ostringstream out;
  write_text_report(sample_report(), out);
  std::vector<std::string> lines = lines_of(out.str());
  // Compares whole lines, so extra text before or after a finding fails too.
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("site.mta:7: error: TIME_STEP is 0.0 [meta-value-range, description]"))
      << out.str();
  EXPECT_TRUE(has("odd\\x01name\\xE9.dat:3: warning: a \"quoted\" \\x1B field "
                  "[value-flag-lookalike, data]"))
      << out.str();
  EXPECT_TRUE(has("odd\\x01name\\xE9.dat: error: rows with too few fields: 7 more not listed "
                  "[row-too-few-fields, description]"));
  EXPECT_EQ(lines.back(), "8 errors, 1 warning");
  // Every byte of the report apart from the newlines must be printable ASCII, whatever bytes the
  // file name and messages held.
  for (const std::string& line : lines) {
    for (unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << line;
  }
}

// The table: a header row and a row per parameter, columns aligned.
TEST(CheckReport, TextTableIsAligned) {
  std::ostringstream out;
  write_text_report(sample_report(), out);
  std::vector<std::string> lines = lines_of(out.str());
  auto header = std::find_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.rfind("parameter ", 0) == 0; });
  // Must stop the test here: the lines below step on from this iterator.
  ASSERT_NE(header, lines.end()) << out.str();
  const std::string& pressure = *(header + 1);
  const std::string& temperature = *(header + 2);
  EXPECT_EQ(pressure.rfind("EDCS_AC_ATMOSPHERIC_PRESSURE ", 0), 0u);
  EXPECT_EQ(temperature.rfind("EDCS_AC_AIR_TEMPERATURE ", 0), 0u);
  // Offsets are taken from the heading and applied to the rows, so the widths may change as long
  // as heading and cells move together.
  for (std::string word : {"column", "name", "status"}) {
    std::size_t at = header->find(word);
    ASSERT_NE(at, std::string::npos);
    if (word == "status") {
      // Status is the last column, so the rest of the row must equal it exactly, with no blanks
      // after it.
      EXPECT_EQ(pressure.substr(at), "not read");
      EXPECT_EQ(temperature.substr(at), "ok");
    } else if (word == "name") {
      // Text begins under the beginning of its heading; "-" where none.
      EXPECT_EQ(pressure.substr(at, 2), "- ");
      EXPECT_EQ(temperature.substr(at, 9), "Temp (C) ");
    } else {
      // Numbers end under the end of their heading.
      std::size_t end = at + word.size();
      // "12" and "4" differ in width, so both can end under the "n" of "column" only if numbers
      // are aligned to the right.
      EXPECT_EQ(pressure.substr(end - 2, 2), "12");
      EXPECT_EQ(temperature.substr(end - 1, 1), "4");
    }
  }
  // Values in the units the meta file declares, not in SI.
  EXPECT_NE(temperature.find("DEGREE_CELSIUS"), std::string::npos);
  EXPECT_NE(temperature.find(" 7.35 "), std::string::npos) << temperature;
  EXPECT_NE(temperature.find(" 16.85 "), std::string::npos) << temperature;
  EXPECT_EQ(temperature.find("273.15"), std::string::npos) << temperature;
  EXPECT_EQ(header->find("SI"), std::string::npos) << *header;
  // An hhmm hour column as clock times; no mean of them.
  const std::string& hour = *(header + 3);
  EXPECT_NE(hour.find(" 01:00 "), std::string::npos) << hour;
  EXPECT_NE(hour.find(" - "), std::string::npos) << hour;
  EXPECT_NE(hour.find(" 24:00 "), std::string::npos) << hour;
}

// These lines are picked by fixed position, so a line added at the top of the report shifts them
// all. With one header line and one group the singular forms are expected, and 3600 s is written
// as 1 h.
TEST(CheckReport, HeaderSaysWhatWasRead) {
  std::ostringstream out;
  write_text_report(sample_report(), out);
  std::vector<std::string> lines = lines_of(out.str());
  EXPECT_EQ(lines[0], "meta file:    site.mta");
  EXPECT_EQ(lines[1], "met file:     odd\\x01name\\xE9.dat: 10 lines, 1 header line, 9 data rows in 1 group");
  EXPECT_EQ(lines[2], "time stamps:  2001-001 00:00 to 2001-001 08:00");
  EXPECT_EQ(lines[3], "time step:    declared 1 h, observed 1 h");
  EXPECT_EQ(lines[4], "observations: declared 9, as many as the data rows");
}

// The summary lines say what matches and what does not, with both counts,
// and that the first and last stamps are not the earliest and latest when
// time went back.
TEST(CheckReport, HeaderSaysWhatMatchesAndWhatDoesNot) {
  struct Case {
    std::string name;
    std::function<void(MetSummary&)> change;
    // Index from 0 into the report's lines: 2 is the time stamps, 4 the observations.
    std::size_t line;
    std::string expected;
  };
  const Case cases[] = {
      {"a met file much longer than declared",
       [](MetSummary& met) {
         // groups stays 1 from the sample, so the expected sentence says nothing of groups.
         met.observations = 1461;
         met.rows = 5844;
         met.observations_match = "neither";
       },
       4, "observations: declared 1461, but the met file has 5844 data rows"},
      {"groups, neither matches",
       [](MetSummary& met) {
         met.observations = 1461;
         met.rows = 3000;
         met.groups = 2;
         met.first_group_rows = 1500;
         met.observations_match = "neither";
       },
       4,
       "observations: declared 1461, but the met file has 3000 data rows in 2 groups, 1500 in "
       "the first: neither matches"},
      {"each group",
       [](MetSummary& met) {
         // 2 groups of 24 rows make 48. The writer is given the verdict in observations_match; the
         // test sets it by hand along with the counts, so the two must be kept consistent here.
         met.observations = 24;
         met.rows = 48;
         met.groups = 2;
         met.observations_match = "each group";
       },
       4, "observations: declared 24, as many as the data rows of each of the 2 groups"},
      {"all groups",
       [](MetSummary& met) {
         met.observations = 48;
         met.rows = 48;
         met.groups = 2;
         met.observations_match = "all rows";
       },
       4, "observations: declared 48, as many as the data rows of all groups"},
      {"a day-of-month column declared as day of year",
       [](MetSummary& met) {
         met.first_time = "day 001 00:00";
         met.last_time = "day 030 00:00";
         met.backward_steps = 11;
         met.first_backward_line = 33;
       },
       2,
       "time stamps:  day 001 00:00 to day 030 00:00 as read; time goes back 11 times, the "
       "first at line 33"},
      {"time goes back once",
       [](MetSummary& met) {
         met.backward_steps = 1;
         met.first_backward_line = 5;
       },
       2,
       "time stamps:  2001-001 00:00 to 2001-001 08:00 as read; time goes back 1 time, the "
       "first at line 5"},
  };
  for (const Case& c : cases) {
    // A fresh report for each case, so that one case's changes do not carry over into the next.
    CheckReport report = sample_report();
    c.change(*report.met);
    std::ostringstream out;
    write_text_report(report, out);
    // at() throws if the report has too few lines, where [] would read out of bounds.
    EXPECT_EQ(lines_of(out.str()).at(c.line), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace mkmta::check
