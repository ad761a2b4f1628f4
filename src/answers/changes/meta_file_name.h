#pragma once

// The meta file name as mkmta's name question takes it.

#include <string>
#include <string_view>

namespace mkmta::answers {

// Why mkmta could not be given `name` at its meta file name question so that
// it writes a file of exactly that name; empty when it can.
std::string name_problem(std::string_view name);

// The meta file name as typed at the name question: between apostrophes
// (an apostrophe inside doubled) when it is empty or holds a blank, tab,
// comma, slash, quotation mark or apostrophe, else as it is.
std::string typed_name(std::string_view name);

}  // namespace mkmta::answers
