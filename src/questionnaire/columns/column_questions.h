#pragma once

#include <array>
#include <span>
#include <string_view>

namespace mkmta {

struct Session;
struct UnitsQuestion;

// Text written before a column question: a notice, or one written in the
// prompt manner (a line end, the text, no line end after it).
struct Interlude {
  bool prompt_style;
  std::span<const std::string_view> lines;
};

// What follows a column question before the next one.
enum class FollowUp {
  kRecord,                  // the record, with fixed units, at once
  kUnits,                   // a units question, which writes the record
  kUnitsThenAveraging,      // units, then the averaging period code
  kUnitsThenPeriod,         // units, then the period and its units
  kHumidityScale,           // the scale question, which writes the record
};

struct ColumnQuestion {
  std::string_view prompt;
  int help_topic;
  int line;  // the catalogue line of the column record
  // The short name in diagnostics when the prompt does not give it (see
  // ask_column).
  std::string_view name = {};
  FollowUp follow_up = FollowUp::kRecord;
  const UnitsQuestion* units = nullptr;   // for the units follow-ups
  std::string_view fixed_units = {};      // for kRecord
  const Interlude* interlude = nullptr;   // written before the prompt; null for none
  std::span<const std::string_view> period_prompt = {};  // for kUnitsThenPeriod
  int period_line = 0;                                   // for kUnitsThenPeriod
  std::string_view period_name = {};                     // for kUnitsThenPeriod
};

inline constexpr int kColumnQuestionCount = 44;

// The column questions in the order asked; question k fills registry slot k.
extern const std::array<ColumnQuestion, kColumnQuestionCount> kColumnQuestions;

// Asks all 44 column questions with their interludes and follow-ups. On
// return the next slot is 44.
void column_sections(Session& session);

}  // namespace mkmta
