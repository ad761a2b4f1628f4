#pragma once

#include "answers/sheet/answer_sheet.h"
#include "answers/sheet/problem.h"

namespace mkmta::answers {

// Gives every line whose value the file lost (asterisks) a value that mkmta
// accepts and writes as the same asterisks. A line for which no such value
// exists is a problem.
Problems fill_lost_values(AnswerSheet& sheet);

}  // namespace mkmta::answers
