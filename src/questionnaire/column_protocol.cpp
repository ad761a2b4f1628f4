#include "questionnaire/column_protocol.h"

#include "help/help.h"
#include "questionnaire/session.h"

namespace mkmta {

void ask_column(Session& session, std::string_view prompt, int help_topic,
                ColumnChecks checks) {
  Console& console = session.console;
  std::int32_t& answer = session.answers.integer;
  ColumnRegistry& registry = session.registry;
  bool accepted = false;
  while (!accepted) {
    console.prompt({prompt});
    console.read_integer(answer);
    if (answer == kHelpCode) {
      show_help(console, help_topic);
      continue;
    }
    if (answer > session.answers.data_columns) {
      console.prompt({" Column number too large. try again..."});
      answer = kHelpCode;
    }
    if (checks == ColumnChecks::kFull && answer != kNoDataCode) {
      for (int slot = 1; slot <= registry.next_slot; ++slot) {
        if (answer == registry.slots[slot]) {
          console.prompt({" Column number already used. try again..."});
          answer = kHelpCode;
        }
      }
    }
    accepted = answer != kHelpCode;
  }
  registry.slots[registry.next_slot] = answer;
}

}  // namespace mkmta
