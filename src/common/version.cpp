#include "common/version.h"

#include "common/version_number.h"

namespace mkmta {

std::string version_text(std::string_view program) {
  // The companions name the suite they belong to, as GNU tools do.
  std::string suite = program == "mkmta" ? " " : " (mkmta) ";
  return std::string(program) + suite + MKMTA_VERSION "\n"
         "Copyright (C) 2026 The mkmta developers\n"
         "License: MIT (see the LICENSE file, or /usr/share/doc/mkmta/copyright).\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace mkmta
