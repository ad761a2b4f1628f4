// Answers judged as mkmta's questions would judge them.

#include "answers/changes/answer_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "support/answer_sheets.h"

namespace mkmta::answers {
namespace {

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
  AnswerSheet sheet = test::full_run_sheet();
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
  AnswerSheet sheet = test::full_run_sheet();
  sheet.lines[27].units = "EDCS_UNITS_KELVIN";
  sheet.lines[19].units = "EDCS_UNITS_HOUR";
  Problems problems = check_answers(sheet);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].line, 19);
  EXPECT_EQ(problems[1].line, 27);
}

}  // namespace
}  // namespace mkmta::answers
