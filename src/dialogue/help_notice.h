#pragma once

namespace mkmta {

class Console;

// Shows help topic `topic` as a notice: an empty line, the text lines, an
// empty line. A topic outside 0 to 42 writes nothing. Topic numbers are
// named in help/help_topic_ids.h.
void show_help(Console& console, int topic);

}  // namespace mkmta
