// The question behind every meta file line, as mkmta-answers sees it.

#include "answers/sheet/line_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "metafile/catalogue.h"
#include "metafile/units_keywords.h"
#include "questionnaire/columns/follow_ups.h"
#include "questionnaire/units/units.h"

namespace mkmta::answers {
namespace {

// A meta file is answerable only if every units keyword its lines may carry
// can be given at the questions that write them.
TEST(LineRules, EveryUnitsKeywordOfTheCatalogueHasAnAnswer) {
  for (int line = 1; line <= kCatalogueLines; ++line) {
    const LineRule& rule = line_rule(line);
    const CatalogueLine& entry = catalogue_line(line);
    for (std::string_view units : entry.units) {
      SCOPED_TRACE("line " + std::to_string(line) + " " + std::string(units));
      if (rule.units) {
        EXPECT_NE(units_letter(*rule.units, units), '\0');
      } else if (rule.humidity_scale) {
        EXPECT_NE(humidity_scale(units), 0);
      } else {
        EXPECT_EQ(units, rule.fixed_units);
      }
    }
  }
}

struct RuleCase {
  int line;
  AnswerKind kind;
  int slot;
  bool has_units_question;
  bool humidity_scale;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << "line " << c.line; }

class LineRuleOf : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LineRuleOf, NamesItsQuestion) {
  const RuleCase& c = GetParam();
  const LineRule& rule = line_rule(c.line);
  EXPECT_EQ(rule.kind, c.kind);
  EXPECT_EQ(rule.slot, c.slot);
  EXPECT_EQ(rule.units != nullptr, c.has_units_question);
  EXPECT_EQ(rule.humidity_scale, c.humidity_scale);
}

// From the questionnaire's order: 13 site questions, the separator, then
// the column questions in slots 1 to 44 with the averaging code after the
// mean temperature and a period after the minimum and the maximum.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineRuleOf,
    ::testing::Values(RuleCase{1, AnswerKind::kSiteInteger, 0, false, false},
                      RuleCase{3, AnswerKind::kSiteReal, 0, false, false},
                      RuleCase{5, AnswerKind::kSiteReal, 0, true, false},
                      RuleCase{7, AnswerKind::kSiteReal, 0, true, false},
                      RuleCase{10, AnswerKind::kSiteInteger, 0, false, false},
                      RuleCase{12, AnswerKind::kSiteReal, 0, true, false},
                      RuleCase{13, AnswerKind::kSiteInteger, 0, false, false},
                      RuleCase{14, AnswerKind::kSeparator, 0, false, false},
                      RuleCase{15, AnswerKind::kColumn, 1, false, false},
                      RuleCase{19, AnswerKind::kColumn, 5, false, false},
                      RuleCase{20, AnswerKind::kColumn, 6, true, false},
                      RuleCase{22, AnswerKind::kAveragingCode, 0, false, false},
                      RuleCase{23, AnswerKind::kColumn, 8, true, false},
                      RuleCase{24, AnswerKind::kPeriod, 0, true, false},
                      RuleCase{26, AnswerKind::kPeriod, 0, true, false},
                      RuleCase{27, AnswerKind::kColumn, 10, false, true},
                      RuleCase{31, AnswerKind::kColumn, 14, false, false},
                      RuleCase{61, AnswerKind::kColumn, 44, false, false}));

TEST(UnitsLetter, IsTheLetterThatSelectsTheKeyword) {
  EXPECT_EQ(units_letter(kTemperatureUnitsQuestion, units::kKelvin), 'k');
  EXPECT_EQ(units_letter(kRateUnitsQuestion, units::kMetersPerHour), 't');
  EXPECT_EQ(units_letter(kPeriodUnitsQuestion, units::kMinute), 'm');
  EXPECT_EQ(units_letter(kTimeStepUnits, units::kMinute), 'm');
  EXPECT_EQ(units_letter(kHeightUnitsQuestion, units::kMile), 'm');
  EXPECT_EQ(units_letter(kTemperatureUnitsQuestion, units::kMeter), '\0');
}

}  // namespace
}  // namespace mkmta::answers
