#pragma once

// The answer sheet drafted from a met file: what its rows tell, and for
// what only the user knows an answer mkmta refuses, with a note in capitals
// saying what to put there.

#include <string>
#include <string_view>

#include "answers/draft/met_layout.h"
#include "answers/sheet/answer_sheet.h"

namespace mkmta::answers {

// The meta file named `name` drafted from `layout`.
AnswerSheet draft_sheet(const MetLayout& layout, const std::string& name);

// Whether `value` is a draft's place holder, an answer left for the user.
bool is_place_holder(std::string_view value);

}  // namespace mkmta::answers
