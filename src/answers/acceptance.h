#pragma once

#include <cstdint>
#include <string_view>

#include "answers/sheet.h"

namespace mkmta {

// An answer as mkmta's answer reader takes it for catalogue line `line`: a
// whole number (a real-number token truncated) or a single-precision real.
struct TypedAnswer {
  bool readable = false;
  std::int32_t integer = 0;
  float real = 0.0f;
};
TypedAnswer typed_answer(int line, std::string_view token);

// Gives every line whose value the file lost (asterisks) a value that mkmta
// accepts and writes as the same asterisks. A line for which no such value
// exists is a problem.
Problems fill_lost_values(AnswerSheet& sheet);

// Checks every answer of `sheet` in question order as mkmta's questions
// would: help code, header lines above 99, latitude and longitude range, the
// column checks against the data column count and the earlier columns, and
// units every follow-up question can give.
Problems check_answers(const AnswerSheet& sheet);

}  // namespace mkmta
