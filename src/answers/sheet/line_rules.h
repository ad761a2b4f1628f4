#pragma once

#include <string>
#include <string_view>

namespace mkmta {
struct SiteQuestion;
struct UnitsQuestion;
}  // namespace mkmta

namespace mkmta::answers {

// Which question writes a meta file line, and so how its answer is typed
// and checked.
enum class AnswerKind {
  kSeparator,      // no question
  kSiteInteger,    // a site question read as an integer
  kSiteReal,       // a site question read as a real number
  kColumn,         // a column question
  kAveragingCode,  // the mean temperature's averaging period code
  kPeriod,         // the minimum's or maximum's period length
};

// The question behind one catalogue line, taken from the questionnaire's
// own tables (its short name is line_question(), metafile/line_questions.h).
struct LineRule {
  AnswerKind kind = AnswerKind::kSeparator;
  const SiteQuestion* site = nullptr;   // site lines
  int slot = 0;                         // column lines: the registry slot, 1 to 44
  const UnitsQuestion* units = nullptr; // the units question that follows, if any
  bool humidity_scale = false;          // the scale question follows instead
  std::string_view fixed_units = {};    // the units of a line with no follow-up
};

// The rule of catalogue line `line`, 1 to 61.
const LineRule& line_rule(int line);

// True for lines answered with an integer.
bool is_integer_answer(AnswerKind kind);

// "line 20 (AIR TEMPERATURE data column)", for messages.
std::string described_line(int line);

// The letter of `question` that selects `keyword`; '\0' when none does.
char units_letter(const UnitsQuestion& question, std::string_view keyword);

}  // namespace mkmta::answers
