#pragma once

namespace mkmta {

class Console;

// Shows help topic `topic` as a notice: an empty line, the text lines, an
// empty line. A topic outside 0 to 42 writes nothing.
void HELP(Console& console, int topic);

}  // namespace mkmta
