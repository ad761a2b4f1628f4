// Answers checked as mkmta's questions would check them, and the values
// chosen for values a meta file lost.

#include "answers/acceptance.h"

#include <gtest/gtest.h>

#include <string>

#include "answers/from_meta_file.h"
#include "metafile/meta_reader.h"
#include "support/harness.h"
#include "support/temp_dir.h"
#include "support/text.h"

namespace mkmta {
namespace {

// The full-run fixture: 40 data columns, columns 1 to 38 and -901; its
// minimum period (line 24) was lost.
AnswerSheet fixture_sheet() {
  MetaDescription description = read_meta_file(test::fixture("full_run.mta.expected"));
  return sheet_from(description, "site.mta");
}

AnswerSheet filled_fixture() {
  AnswerSheet sheet = fixture_sheet();
  EXPECT_TRUE(fill_lost_values(sheet).empty());
  return sheet;
}

struct LostCase {
  int line;
  const char* units;  // empty: as in the fixture
  const char* asterisks;
  const char* value;  // chosen: accepted, and too wide for the field
};

void PrintTo(const LostCase& c, std::ostream* os) {
  *os << "line " << c.line << " " << c.asterisks << " " << c.units;
}

class LostValue : public ::testing::TestWithParam<LostCase> {};

TEST_P(LostValue, TakesTheFirstValueTooWideThatTheQuestionAccepts) {
  const LostCase& c = GetParam();
  AnswerSheet sheet = filled_fixture();
  LineAnswer& answer = sheet.lines[static_cast<std::size_t>(c.line)];
  answer.value.clear();
  answer.lost_text = c.asterisks;
  if (*c.units) answer.units = c.units;
  EXPECT_TRUE(fill_lost_values(sheet).empty());
  EXPECT_EQ(answer.value, c.value);
  EXPECT_TRUE(check_answers(sheet).empty());
}

// Integer fields of width w take 10^w, header lines (at most 99) -10 in
// their width 2; reals of width w with d decimals 10^(w-d-1); columns the
// first unused number from -1000 down; the data column count at least 1000.
INSTANTIATE_TEST_SUITE_P(
    Lines, LostValue,
    ::testing::Values(LostCase{1, "", "**", "-10"}, LostCase{2, "", "**", "-10"},
                      LostCase{5, "EDCS_UNITS_METER", "******", "10000"},
                      LostCase{5, "EDCS_UNITS_FOOT", "*******", "100000"},
                      LostCase{6, "", "****", "100"}, LostCase{7, "", "****", "100"},
                      LostCase{8, "", "*******", "100000"},
                      LostCase{9, "", "*******", "10000000"},
                      LostCase{10, "", "***", "1000"}, LostCase{11, "", "***", "1000"},
                      LostCase{12, "", "****", "100"}, LostCase{13, "", "****", "10000"},
                      LostCase{15, "", "****", "-1000"}, LostCase{22, "", "****", "10000"},
                      LostCase{24, "", "*****", "1000"}, LostCase{61, "", "****", "-1000"}));

TEST(LostValue, SkipsNegativeColumnsAlreadyTaken) {
  AnswerSheet sheet = filled_fixture();
  sheet.lines[16].value = "-1000";
  sheet.lines[17].value = "-1001";
  sheet.lines[20].value.clear();
  sheet.lines[20].lost_text = "****";
  EXPECT_TRUE(fill_lost_values(sheet).empty());
  EXPECT_EQ(sheet.lines[20].value, "-1002");
  EXPECT_TRUE(check_answers(sheet).empty());
}

TEST(LostValue, DataColumnCountAdmitsTheLargestColumn) {
  AnswerSheet sheet = filled_fixture();
  sheet.lines[20].value = "5000";
  sheet.lines[10].value.clear();
  sheet.lines[10].lost_text = "***";
  EXPECT_TRUE(fill_lost_values(sheet).empty());
  EXPECT_EQ(sheet.lines[10].value, "5000");
  EXPECT_TRUE(check_answers(sheet).empty());
}

TEST(LostValue, LatitudeAndLongitudeCannotHaveBeenLost) {
  for (int line : {3, 4}) {
    AnswerSheet sheet = filled_fixture();
    sheet.lines[static_cast<std::size_t>(line)].value.clear();
    sheet.lines[static_cast<std::size_t>(line)].lost_text = "*******";
    Problems problems = fill_lost_values(sheet);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, line);
  }
}

struct CheckCase {
  int line;
  const char* value;
  int refused_line;  // the first line refused; 0: all accepted
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << "line " << c.line << " answered " << c.value;
}

class CheckAnswer : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckAnswer, AsTheQuestionWould) {
  const CheckCase& c = GetParam();
  AnswerSheet sheet = filled_fixture();
  sheet.lines[static_cast<std::size_t>(c.line)].value = c.value;
  Problems problems = check_answers(sheet);
  if (c.refused_line == 0) {
    EXPECT_TRUE(problems.empty()) << problems.front().message;
  } else {
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].line, c.refused_line);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CheckAnswer,
    ::testing::Values(
        // Header lines: up to 99, negative included; above 99 shows help.
        CheckCase{1, "99", 0}, CheckCase{1, "-5", 0}, CheckCase{1, "100", 1},
        CheckCase{2, "8888", 2},
        // Latitude and longitude: the single-precision value within range.
        CheckCase{3, "90", 0}, CheckCase{3, "-90.00", 0}, CheckCase{3, "90.01", 3},
        CheckCase{3, "-90.001", 3}, CheckCase{4, "180", 0}, CheckCase{4, "-180.01", 4},
        // The help code, also as a real: 8888.01 is not it.
        CheckCase{8, "8888", 8}, CheckCase{8, "8.888E3", 8}, CheckCase{8, "8888.01", 0},
        CheckCase{8, "-8888", 0}, CheckCase{9, "8888", 9}, CheckCase{13, "8888.7", 13},
        CheckCase{22, "8888", 22}, CheckCase{22, "-1", 0}, CheckCase{24, "8888.0", 24},
        CheckCase{24, "-3", 0},
        // The first column question: only the help code and the bound.
        CheckCase{15, "0", 0}, CheckCase{15, "-901", 0}, CheckCase{15, "40", 0},
        CheckCase{15, "41", 15},
        // Later ones: 0 and used columns refused, -901 and new negatives not.
        CheckCase{16, "0", 16}, CheckCase{16, "1", 16}, CheckCase{16, "-901", 0},
        CheckCase{16, "-3", 0}, CheckCase{61, "38", 61}, CheckCase{61, "39", 0},
        CheckCase{61, "8888", 61},
        // A data column count the columns exceed: the first too large one,
        // column 1 at line 15, column 38 at line 42.
        CheckCase{10, "0", 15}, CheckCase{10, "30", 42}));

TEST(CheckAnswer, UnitsNoFollowUpCanGiveAreRefused) {
  AnswerSheet sheet = filled_fixture();
  sheet.lines[27].units = "EDCS_UNITS_KELVIN";
  sheet.lines[19].units = "EDCS_UNITS_HOUR";
  Problems problems = check_answers(sheet);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].line, 19);
  EXPECT_EQ(problems[1].line, 27);
}

TEST(TypedAnswer, ReadsAsTheAnswerReaderDoes) {
  EXPECT_EQ(typed_answer(20, "45.9").integer, 45);
  EXPECT_EQ(typed_answer(20, "-901.9").integer, -901);
  EXPECT_FALSE(typed_answer(20, "5abc").readable);
  EXPECT_EQ(typed_answer(3, "45").real, 45.0f);
  EXPECT_EQ(typed_answer(3, "4.5D1").real, 45.0f);
}

}  // namespace
}  // namespace mkmta
