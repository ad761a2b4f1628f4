// The values chosen for values a meta file lost: accepted by mkmta's
// questions, and written again as the same asterisks.

#include "answers/sheet/lost_values.h"

#include <gtest/gtest.h>

#include <string>

#include "answers/changes/answer_checks.h"
#include "support/answer_sheets.h"

namespace mkmta::answers {
namespace {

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
  AnswerSheet sheet = test::full_run_sheet();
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
  AnswerSheet sheet = test::full_run_sheet();
  sheet.lines[16].value = "-1000";
  sheet.lines[17].value = "-1001";
  sheet.lines[20].value.clear();
  sheet.lines[20].lost_text = "****";
  EXPECT_TRUE(fill_lost_values(sheet).empty());
  EXPECT_EQ(sheet.lines[20].value, "-1002");
  EXPECT_TRUE(check_answers(sheet).empty());
}

TEST(LostValue, DataColumnCountAdmitsTheLargestColumn) {
  AnswerSheet sheet = test::full_run_sheet();
  sheet.lines[20].value = "5000";
  sheet.lines[10].value.clear();
  sheet.lines[10].lost_text = "***";
  EXPECT_TRUE(fill_lost_values(sheet).empty());
  EXPECT_EQ(sheet.lines[10].value, "5000");
  EXPECT_TRUE(check_answers(sheet).empty());
}

TEST(LostValue, LatitudeAndLongitudeCannotHaveBeenLost) {
  for (int line : {3, 4}) {
    AnswerSheet sheet = test::full_run_sheet();
    sheet.lines[static_cast<std::size_t>(line)].value.clear();
    sheet.lines[static_cast<std::size_t>(line)].lost_text = "*******";
    Problems problems = fill_lost_values(sheet);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, line);
  }
}

}  // namespace
}  // namespace mkmta::answers
