#pragma once

#include <span>
#include <string>

#include "answers/sheet/answer_sheet.h"

namespace mkmta::answers {

// The answers script that makes mkmta write the meta file of every sheet, in
// order: yes, the name, every answer with its follow-ups, yes between the
// files, no at the end. One answer per line, a short note after it.
std::string write_script(std::span<const AnswerSheet> sheets);

}  // namespace mkmta::answers
