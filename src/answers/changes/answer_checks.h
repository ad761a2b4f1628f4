#pragma once

#include "answers/sheet/answer_sheet.h"
#include "answers/sheet/problem.h"

namespace mkmta::answers {

// Judges every answer of `sheet` in question order as mkmta's questions
// would: the help code, header lines above 99, the latitude and longitude
// range, the column checks against the data column count and the earlier
// columns, and units every follow-up question can give. A --set value has
// had its syntax read already (answers/changes/set_option.h); here it is judged.
Problems check_answers(const AnswerSheet& sheet);

}  // namespace mkmta::answers
