/*
 * Puts one column question to the user until the answer passes, then files it in the registry.
 * ask_column reads into the session's shared integer answer, judge_column weighs it against the
 * data column count and the slots, and the verdict leads to help, a refusal or acceptance. The
 * caller sets next_slot beforehand and advances it afterwards.
 */
#include "questionnaire/columns/column_protocol.h"

#include "dialogue/help_notice.h"
#include "questionnaire/session.h"

namespace mkmta {
namespace {

// Each affix is cut only if present: " Enter the YEAR data column..." gives "YEAR data column".
std::string_view name_in_prompt(std::string_view prompt) {
  constexpr std::string_view kStart = " Enter the ";
  constexpr std::string_view kEnd = "...";
  if (prompt.starts_with(kStart)) prompt.remove_prefix(kStart.size());
  if (prompt.ends_with(kEnd)) prompt.remove_suffix(kEnd.size());
  return prompt;
}

}  // namespace

ColumnVerdict judge_column(std::int32_t answer, std::int32_t data_columns,
                           const ColumnRegistry& registry, ColumnChecks checks) {
  // Help is tested first because 8888 would otherwise be refused as too large whenever there are
  // fewer data columns.
  if (answer == kHelpCode) return ColumnVerdict::kHelp;
  if (answer > data_columns) return ColumnVerdict::kTooLarge;
  if (checks == ColumnChecks::kFull && answer != kNoDataCode) {
    for (int slot = 1; slot <= registry.next_slot; ++slot) {
      if (answer == registry.slots[slot]) return ColumnVerdict::kAlreadyUsed;
    }
  }
  return ColumnVerdict::kAccepted;
}

void ask_column(Session& session, std::string_view prompt, int help_topic,
                ColumnChecks checks, std::string_view name) {
  if (name.empty()) name = name_in_prompt(prompt);
  Console& console = session.console;
  std::int32_t& answer = session.answers.integer;
  ColumnRegistry& registry = session.registry;
  for (;;) {
    console.prompt({prompt});
    console.read_integer(answer, name);
    ColumnVerdict verdict = judge_column(answer, session.answers.data_columns, registry, checks);
    if (verdict == ColumnVerdict::kAccepted) break;
    // A refused answer becomes the help code, as the shared variable shows
    // if the next answer is a null value.
    switch (verdict) {
      case ColumnVerdict::kHelp:
        show_help(console, help_topic);
        continue;
      case ColumnVerdict::kTooLarge:
        console.prompt({" Column number too large. try again..."});
        break;
      case ColumnVerdict::kAlreadyUsed:
        console.prompt({" Column number already used. try again..."});
        break;
      case ColumnVerdict::kAccepted:
        break;
    }
    // The help case skips this through continue, since the answer already holds the code.
    answer = kHelpCode;
  }
  // A no-data answer is stored too; judge_column exempts that code from the comparison, so it can
  // be given repeatedly.
  registry.slots[registry.next_slot] = answer;
}

}  // namespace mkmta
