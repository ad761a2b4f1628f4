#pragma once

// The question behind each meta file line, named after its prompt: the
// reader says with it where a run that ended early stopped, and
// mkmta-answers names lines with it in its notes and messages (how each line
// is answered there is in answers/sheet/line_rules.h).

#include <string_view>

namespace mkmta {

// A short name of the question whose answer line `line` holds, e.g. "number
// of header lines"; empty outside 1 to 61.
std::string_view line_question(int line);

}  // namespace mkmta
