/*
 * Looks up a numbered help text and writes its lines to the console.
 */
#include "dialogue/help_notice.h"

#include "help/help_topics.h"
#include "dialogue/console.h"

namespace mkmta {

void show_help(Console& console, int topic) {
  // Guards the unchecked array index below.
  if (topic < 0 || topic >= kHelpTopicCount) return;
  console.empty_line();
  for (std::string_view line : kHelpTopics[topic].lines) console.line(line);
  console.empty_line();
}

}  // namespace mkmta
