/*
 * Joins the questionnaire's site and column question tables into one table indexed by catalogue
 * line, and answers lookups from it. Lines that no question claims keep the default kind,
 * kSeparator. The table is built once and not changed afterwards, so references from line_rule()
 * can be kept.
 */
#include "answers/sheet/line_rules.h"

#include <array>

#include "metafile/catalogue.h"
#include "metafile/line_questions.h"
#include "metafile/units_keywords.h"
#include "questionnaire/columns/column_questions.h"
#include "questionnaire/site_section.h"
#include "questionnaire/units/units.h"

namespace mkmta::answers {
namespace {

using Rules = std::array<LineRule, kCatalogueLines + 1>;  // [0] unused

Rules build_rules() {
  Rules rules{};
  for (int line = 1; line <= kCatalogueLines; ++line) {
    if (const SiteQuestion* site = site_question(line)) {
      bool integer = site->target != SiteTarget::kReal;
      rules[line] = {.kind = integer ? AnswerKind::kSiteInteger : AnswerKind::kSiteReal,
                     .site = site,
                     .units = site->units,
                     .fixed_units = site->fixed_units};
    }
  }
  for (int k = 0; k < kColumnQuestionCount; ++k) {
    const ColumnQuestion& question = kColumnQuestions[k];
    // With these two follow-ups units stays null, and callers take a null units to mean that no
    // units question is asked.
    bool has_units = question.follow_up != FollowUp::kRecord &&
                     question.follow_up != FollowUp::kHumidityScale;
    rules[question.line] = {.kind = AnswerKind::kColumn,
                            .slot = k + 1,
                            .units = has_units ? question.units : nullptr,
                            .humidity_scale = question.follow_up == FollowUp::kHumidityScale,
                            .fixed_units = question.fixed_units};
    // A column question can also settle the rule of another line: its follow-up asks for the
    // averaging code or the period length, which the meta file holds on a line of its own.
    if (question.follow_up == FollowUp::kUnitsThenAveraging) {
      rules[meta_line::kAveragingPeriod] = {.kind = AnswerKind::kAveragingCode,
                                            .fixed_units = units::kEnumeration};
    }
    if (question.follow_up == FollowUp::kUnitsThenPeriod) {
      rules[question.period_line] = {.kind = AnswerKind::kPeriod, .units = &kPeriodUnitsQuestion};
    }
  }
  return rules;
}

}  // namespace

const LineRule& line_rule(int line) {
  static const Rules rules = build_rules();
  return rules.at(static_cast<std::size_t>(line));
}

bool is_integer_answer(AnswerKind kind) {
  // kPeriod is absent because a period length is read as a real number.
  return kind == AnswerKind::kSiteInteger || kind == AnswerKind::kColumn ||
         kind == AnswerKind::kAveragingCode;
}

std::string described_line(int line) {
  return "line " + std::to_string(line) + " (" + std::string(line_question(line)) + ")";
}

char units_letter(const UnitsQuestion& question, std::string_view keyword) {
  for (const UnitsChoice& choice : question.choices) {
    if (choice.keyword == keyword) return choice.letter;
  }
  return '\0';
}

}  // namespace mkmta::answers
