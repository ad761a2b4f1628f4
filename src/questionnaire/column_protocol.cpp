/*
 * Puts a column question on the console and repeats it until the answer can be kept. The help code
 * doubles as the mark of a refused answer: a check that fails writes it into the shared integer
 * answer, and the loop ends only when the answer is something else.
 */
#include "questionnaire/column_protocol.h"

#include "help/help.h"
#include "questionnaire/session.h"

namespace mkmta {
namespace {

std::string_view name_in_prompt(std::string_view prompt) {
  constexpr std::string_view kStart = " Enter the ";
  constexpr std::string_view kEnd = "...";
  if (prompt.starts_with(kStart)) prompt.remove_prefix(kStart.size());
  if (prompt.ends_with(kEnd)) prompt.remove_suffix(kEnd.size());
  return prompt;
}

}  // namespace

void ask_column(Session& session, std::string_view prompt, int help_topic,
                ColumnChecks checks, std::string_view name) {
  if (name.empty()) name = name_in_prompt(prompt);
  Console& console = session.console;
  std::int32_t& answer = session.answers.integer;
  ColumnRegistry& registry = session.registry;
  bool accepted = false;
  while (!accepted) {
    console.prompt({prompt});
    console.read_integer(answer, name);
    if (answer == kHelpCode) {
      show_help(console, help_topic);
      continue;
    }
    if (answer > session.answers.data_columns) {
      console.prompt({" Column number too large. try again..."});
      answer = kHelpCode;
    }
    // The no-data code is exempt so that several questions can be answered with it, while a real
    // column is refused once a slot holds it.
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
