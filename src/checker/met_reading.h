#pragma once

// The checker reads a met file by the met layer's rules (met/): their names
// are the checker's own.

namespace mkmta::met {}
namespace mkmta::check {
using namespace mkmta::met;
}  // namespace mkmta::check
