#pragma once

#include <span>
#include <string>
#include <string_view>

#include "answers/sheet.h"

namespace mkmta {

// The meta file name as typed at the name question: between apostrophes
// (an apostrophe inside doubled) when it is empty or holds a blank, tab,
// comma, slash, quotation mark or apostrophe, else as it is.
std::string typed_name(std::string_view name);

// The answers script that makes mkmta write the meta file of every sheet, in
// order: yes, the name, every answer with its follow-ups, yes between the
// files, no at the end. One answer per line, a short note after it.
std::string write_script(std::span<const AnswerSheet> sheets);

}  // namespace mkmta
