/*
 * Tests the meta file reader by feeding it whole files as strings and checking the typed values
 * and the findings it returns. Most inputs come from one fixture: it is split into lines, its lost
 * value is filled in, single faults are edited in, and the lines are joined again with chosen line
 * ends. A table of such faults drives one parameterized test, which compares severity, line and
 * column of the findings in order. Further tests cover faults that repeat on many lines, the bound
 * on listed findings, and input that is no meta file at all.
 */
#include "metafile/records/meta_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

namespace mkmta {
namespace {

using namespace std::literals;
using Lines = std::vector<std::string>;

// The hand-written meta file of a full run, one string per line.
Lines fixture_lines() {
  // The strings are stored without their line ends, so that join() can put back other ones. The
  // last line needs its CR LF too, otherwise this throws.
  std::string text = test::fixture("full_run.mta.expected");
  Lines lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) throw std::logic_error("fixture line without CR LF");
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Line and column count from 1, as in the findings. `old` and `text` may differ in length, which
// moves the rest of the line; an empty `old` inserts, and an empty `text` deletes.
struct Edit {
  int line;
  int column;
  std::string_view old;  // what the line holds there, checked
  std::string_view text;
};

void apply(Lines& lines, const Edit& edit) {
  // at() throws for a line the file does not have, so a mistyped edit cannot pass unnoticed.
  std::string& line = lines.at(static_cast<std::size_t>(edit.line - 1));
  auto at = static_cast<std::size_t>(edit.column - 1);
  if (line.compare(at, edit.old.size(), edit.old) != 0) {
    throw std::logic_error("line " + std::to_string(edit.line) + " does not hold \"" +
                           std::string(edit.old) + "\" at column " + std::to_string(edit.column));
  }
  line.replace(at, edit.old.size(), edit.text);
}

// The fixture's one lost value (the minimum period, too wide for its field)
// replaced by 30.0, so that every line is valid.
Lines valid_lines() {
  Lines lines = fixture_lines();
  // Both texts are five characters long, so the units keyword stays at its column.
  apply(lines, {24, 53, "*****", " 30.0"});
  return lines;
}

// Lines count from 1, so the default odd_line of 0 matches none and each line gets CR LF. An empty
// odd_end leaves the chosen line without an end.
std::string join(const Lines& lines, int odd_line = 0, std::string_view odd_end = {}) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    text += static_cast<int>(i) + 1 == odd_line ? odd_end : "\r\n"sv;
  }
  return text;
}

std::string valid() { return join(valid_lines()); }

std::string findings_text(const MetaDescription& description) {
  std::string text;
  for (const ReadFinding& finding : description.findings) text += format_finding(finding) + "\n";
  return text;
}

TEST(MetaReader, ValidFileReadsWithoutFindingsAndTypedValues) {
  MetaDescription meta = read_meta_file(valid());
  EXPECT_TRUE(meta.findings.empty()) << findings_text(meta);
  EXPECT_EQ(meta.errors(), 0);
  EXPECT_EQ(meta.warnings(), 0);
  EXPECT_EQ(meta.lines_read, 61);
  EXPECT_TRUE(meta.complete);
  for (int n = 1; n <= kCatalogueLines; ++n) EXPECT_TRUE(meta.has_value(n)) << n;

  EXPECT_EQ(meta.line(1).integer, 5);
  EXPECT_EQ(meta.line(1).units, "EDCS_UNITS_UNITLESS");
  EXPECT_EQ(meta.line(3).value_text, "38.50");
  EXPECT_DOUBLE_EQ(meta.line(3).real, 38.5);
  EXPECT_DOUBLE_EQ(meta.line(4).real, -104.12);
  EXPECT_DOUBLE_EQ(meta.line(5).real, 1234.5);
  EXPECT_EQ(meta.line(5).units, "EDCS_UNITS_FOOT");
  EXPECT_DOUBLE_EQ(meta.line(6).real, -5.0);
  EXPECT_DOUBLE_EQ(meta.line(8).real, -999.0);
  EXPECT_EQ(meta.line(9).integer, 8760);
  EXPECT_EQ(meta.line(13).integer, 2001);
  EXPECT_TRUE(meta.line(14).value_text.empty());
  EXPECT_EQ(meta.line(18).value_text, "-901");
  // -901 in a column field is an ordinary integer to the reader: it is neither lost nor a finding.
  EXPECT_EQ(meta.line(18).integer, -901);
  EXPECT_EQ(meta.line(20).integer, 6);
  EXPECT_EQ(meta.line(20).units, "EDCS_UNITS_DEGREE_CELSIUS");
  EXPECT_DOUBLE_EQ(meta.line(24).real, 30.0);
  EXPECT_EQ(meta.line(31).units, "EDCS_UNITS_DECREE_ARC");
  EXPECT_EQ(meta.line(61).integer, 33);
  EXPECT_THROW(meta.line(0), std::out_of_range);
  EXPECT_THROW(meta.line(62), std::out_of_range);
}

// A lost value is a warning, not an error: the line is present and the file complete, and the
// units are still read. Only has_value() is false, so callers must ask it before they use the
// number.
TEST(MetaReader, AsterisksInTheFixtureAreALostValue) {
  MetaDescription meta = read_meta_file(test::fixture("full_run.mta.expected"));
  ASSERT_EQ(meta.findings.size(), 1u) << findings_text(meta);
  EXPECT_EQ(meta.findings[0].severity, Severity::kWarning);
  EXPECT_EQ(meta.findings[0].line, 24);
  EXPECT_EQ(meta.findings[0].column, 53);
  EXPECT_EQ(meta.errors(), 0);
  EXPECT_TRUE(meta.complete);
  EXPECT_TRUE(meta.line(24).present);
  EXPECT_TRUE(meta.line(24).lost);
  EXPECT_FALSE(meta.has_value(24));
  EXPECT_EQ(meta.line(24).value_text, "*****");
  EXPECT_EQ(meta.line(24).units, "EDCS_UNITS_MINUTE");
}

struct Expected {
  Severity severity;
  int line;
  // Counted from 1; 0 when there is no character to point at, as when the file ends before the
  // line.
  int column;
};

// One fault: the valid file with some edits, an odd line end, lines cut
// off or bytes added.
struct Fault {
  // Also becomes the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // Applied in order, so a second edit of the same line sees the columns the first one left.
  std::vector<Edit> edits;
  std::vector<Expected> findings;
  std::string_view says = {};  // part of the first finding's message
  int odd_line = 0;            // this line ends with `odd_end` instead of CR LF
  std::string_view odd_end = {};
  int lines = kCatalogueLines;  // only the first `lines` lines
  std::string_view after = {};  // bytes after the last line
};

// GoogleTest finds this by argument lookup and prints the name; without it a failure would show
// the struct's raw bytes.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

std::string faulty_file(const Fault& fault) {
  Lines lines = valid_lines();
  // Edits come before the cut, so they may name any line of the valid file. Bytes in `after`
  // follow the last kept line's end; with `lines` at 0 and no `after` the file is empty.
  for (const Edit& edit : fault.edits) apply(lines, edit);
  lines.resize(static_cast<std::size_t>(fault.lines));
  return join(lines, fault.odd_line, fault.odd_end) + std::string(fault.after);
}

constexpr Severity E = Severity::kError;
constexpr Severity W = Severity::kWarning;
constexpr std::string_view kLine22 =
    "EDCS_AC_AVERAGING_PERIOD                             13     EDCS_UNITS_ENUMERATION";

// Columns worked out from the record layout: units keywords from column 61,
// integer fields ending in 55, one-decimal fields in 57, two-decimal in 58.
// CR LF would follow the units keyword: column 61 plus its length.
const Fault kFaults[] = {
    {"lf_only", {}, {{E, 7, 78}}, "LF alone", 7, "\n"},
    {"cr_only", {}, {{E, 10, 80}}, "CR alone", 10, "\r"},
    {"no_final_line_end", {}, {{E, 61, 83}}, {}, 61, ""},
    {"wrong_keyword", {{20, 23, "E", "X"}}, {{E, 20, 1}}},
    {"keyword_of_another_line", {{25, 25, "MAXIMUM", "MINIMUM"}}, {{E, 25, 1}}, "line 23"},
    {"empty_line", {{22, 1, kLine22, ""}}, {{E, 22, 1}}},
    {"field_shifted_left", {{9, 51, " 8760", "8760 "}}, {{E, 9, 51}}},
    {"field_shifted_right", {{13, 52, "2001 ", " 2001"}}, {{E, 13, 53}}},
    {"empty_field", {{17, 52, "   3", "    "}}, {{E, 17, 52}}},
    {"not_a_number", {{19, 54, " 4", "4x"}}, {{E, 19, 54}}},
    {"point_in_integer", {{11, 53, "  1", "1.0"}}, {{E, 11, 53}}},
    {"too_few_decimals", {{3, 53, " 38.50", "  38.5"}}, {{E, 3, 55}}, "1 decimal"},
    {"no_decimal_point", {{12, 54, "10.0", "  10"}}, {{E, 12, 56}}},
    {"no_zero_before_point", {{3, 53, " 38.50", "   .50"}}, {}},
    {"units_not_allowed", {{31, 72, "DECREE", "DEGREE"}}, {{E, 31, 61}}},
    {"units_from_column_62", {{16, 61, "E", " E"}}, {{E, 16, 61}}},
    {"no_units", {{15, 56, "     EDCS_UNITS_YEAR", ""}}, {{E, 15, 61}}},
    {"trailing_blank", {{2, 80, "", " "}}, {{E, 2, 80}}},
    // The elevation field is 7 wide in feet and 6 wide in meters.
    {"elevation_7_wide_in_feet", {{5, 51, " 1234.5", "-1234.5"}}, {}},
    {"elevation_6_wide_in_meters", {{5, 72, "FOOT", "METER"}}, {}},
    {"elevation_7_wide_in_meters", {{5, 51, " ", "-"}, {5, 72, "FOOT", "METER"}}, {{E, 5, 51}}},
    {"elevation_lost_in_meters", {{5, 52, "1234.5", "******"}, {5, 72, "FOOT", "METER"}},
     {{W, 5, 52}}},
    {"asterisks_short_of_feet_field", {{5, 52, "1234.5", "******"}}, {{E, 5, 52}}},
    {"value_lost", {{10, 53, " 40", "***"}}, {{W, 10, 53}},
     "value lost: NO_DATA_COLUMNS's field, characters 53-55, holds asterisks, written when the "
     "value did not fit in it"},
    // TIME_STEP takes no unit larger than hours.
    {"time_step_lost_in_hours", {{7, 54, "60.0", "****"}, {7, 72, "MINUTE", "HOUR"}},
     {{W, 7, 54}},
     "value lost: TIME_STEP's field, characters 54-57, holds asterisks, written when the value "
     "did not fit in it: a time step over 99.9 hours cannot be described by a meta file"},
    {"separator_changed", {{14, 36, "c", "k"}}, {{E, 14, 36}}},
    {"separator_cut_short", {{14, 80, "*******", ""}}, {{E, 14, 80}}},
    {"text_after_last_line", {}, {{E, 62, 1}}, {}, 0, {}, 61, "x"},
    {"empty_line_after_last", {}, {{E, 62, 1}}, {}, 0, {}, 61, "\r\n"},
    {"empty_file", {}, {{E, 1, 0}}, "number of header lines", 0, {}, 0},
    {"ends_after_line_12", {}, {{E, 13, 0}},
     "after line 12; the next line would have held the answer to the question for the year "
     "when the data set begins",
     0, {}, 12},
    {"ends_after_line_13", {}, {{E, 14, 0}}, "separator line", 0, {}, 13},
    {"ends_after_line_60", {}, {{E, 61, 0}}, "VISIBILITY TYPE", 0, {}, 60},
    {"tab", {{1, 20, " ", "\t"}}, {{E, 1, 20}}, "0x09"},
    {"byte_0x80", {{30, 5, "_", "\x80"}}, {{E, 30, 5}}, "0x80"},
    {"nul", {{40, 60, " ", "\0"sv}}, {{E, 40, 60}}, "0x00"},
    {"two_faults_in_one_line", {{27, 55, "0", "O"}}, {{E, 27, 54}, {E, 27, 79}}, {}, 27, "\n"},
};

class MetaReaderFault : public ::testing::TestWithParam<Fault> {};

TEST_P(MetaReaderFault, IsReportedWhereItIs) {
  const Fault& fault = GetParam();
  MetaDescription meta = read_meta_file(faulty_file(fault));
  // An unequal count stops the test here, because the loop indexes both lists with the same i. It
  // also means that one fault may not set off further findings.
  ASSERT_EQ(meta.findings.size(), fault.findings.size()) << findings_text(meta);
  for (std::size_t i = 0; i < fault.findings.size(); ++i) {
    EXPECT_EQ(meta.findings[i].severity, fault.findings[i].severity) << findings_text(meta);
    EXPECT_EQ(meta.findings[i].line, fault.findings[i].line) << findings_text(meta);
    EXPECT_EQ(meta.findings[i].column, fault.findings[i].column) << findings_text(meta);
  }
  if (!fault.says.empty()) {
    // Only part of the message is compared, so the rest of its wording may change without touching
    // the table.
    EXPECT_NE(meta.findings.at(0).message.find(fault.says), std::string::npos)
        << findings_text(meta);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, MetaReaderFault, ::testing::ValuesIn(kFaults),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// A file whose lines all end in LF alone is one finding, at line 1, that
// counts the other 60 and gives the fix; every line is still read.
TEST(MetaReader, EveryLineEndingInLfAloneIsOneFindingAndStillRead) {
  Lines lines = valid_lines();
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  MetaDescription meta = read_meta_file(text);
  // errors() is 1 as well, so the repeated line end is folded in the count and not just in the
  // list.
  ASSERT_EQ(meta.errors(), 1);
  ASSERT_EQ(meta.findings.size(), 1u);
  const ReadFinding& finding = meta.findings.front();
  EXPECT_EQ(finding.line, 1);
  EXPECT_EQ(finding.code, "meta-line-end");
  EXPECT_EQ(finding.message,
            "line ends with LF alone, as do 60 more lines; every line ends with CR LF: convert "
            "the line ends, for example with unix2dos");
  for (int n = 1; n <= kCatalogueLines; ++n) EXPECT_TRUE(meta.line(n).present) << n;
  EXPECT_TRUE(meta.complete);
  EXPECT_EQ(meta.line(9).integer, 8760);
}

TEST(MetaReader, ListsABoundedNumberOfFindingsAndCountsThemAll) {
  std::string text;
  // CR alone is not folded into one finding as LF alone is: it is counted on each line, next to
  // the wrong keyword.
  for (int i = 0; i < 200; ++i) text += "x\r";
  MetaDescription meta = read_meta_file(text);
  // Lines 1 to 61: a wrong keyword (a wrong separator on line 14) and a
  // line end each, then the text after line 61.
  EXPECT_EQ(meta.errors(), 2 * 61 + 1);
  // The extra entry is the summary that stands for the findings not listed.
  ASSERT_EQ(meta.findings.size(), kMaxListedFindings + 1);
  const ReadFinding& summary = meta.findings.back();
  EXPECT_EQ(summary.severity, Severity::kError);
  EXPECT_EQ(summary.line, 51);
  EXPECT_NE(summary.message.find("23 more"), std::string::npos) << summary.message;
}

TEST(MetaReader, OddBytesGiveFindingsNotExceptions) {
  // Among these are a single line of 1048576 characters, line ends with nothing between them, and
  // a valid file followed by 100000 empty lines.
  const std::string inputs[] = {
      std::string(1000, '\0'),
      std::string(1 << 20, 'A'),
      "\r\r\r\n\n",
      "\xff\xfe",
      valid() + std::string(100000, '\n'),
      std::string(61, '\n'),
  };
  for (const std::string& input : inputs) {
    MetaDescription meta = read_meta_file(input);
    EXPECT_GT(meta.errors(), 0);
    EXPECT_FALSE(meta.findings.empty());
    EXPECT_LE(meta.findings.size(), kMaxListedFindings + 1);
    // The bound on the length shows that a message does not quote an overlong line in full.
    for (const ReadFinding& finding : meta.findings) EXPECT_LE(finding.message.size(), 300u);
  }
}

TEST(MetaReader, FormatsFindings) {
  EXPECT_EQ(format_finding({Severity::kError, 5, 52, "bad"}), "line 5, character 52: error: bad");
  // Column 0 drops the character part of the place.
  EXPECT_EQ(format_finding({Severity::kWarning, 13, 0, "odd"}), "line 13: warning: odd");
}

}  // namespace
}  // namespace mkmta
