#pragma once

#include <string>
#include <string_view>

namespace mkmta {

// What --version prints for `program`, one of the suite's programs: its name,
// the suite's version, copyright and licence.
std::string version_text(std::string_view program);

}  // namespace mkmta
