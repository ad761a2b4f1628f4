#pragma once

#include <cstdint>
#include <string_view>

namespace mkmta {

struct ColumnRegistry;
struct Session;

// How much a column question checks. Only the first (YEAR) question is
// lighter: no no-data test and no comparison with earlier columns.
enum class ColumnChecks { kFirstColumn, kFull };

// What a column question makes of one answer.
enum class ColumnVerdict {
  kAccepted,
  kHelp,         // the help code: its help text, nothing else checked
  kTooLarge,     // above the data column count
  kAlreadyUsed,  // equal to a slot from 1 to the next slot
};

// Judges `answer` in this order: help code; above `data_columns`; the
// no-data code (skips the comparison); equal to any slot from 1 to the next
// slot, the current one (still 0) included.
ColumnVerdict judge_column(std::int32_t answer, std::int32_t data_columns,
                           const ColumnRegistry& registry, ColumnChecks checks);

// Asks one column question until an answer is accepted, refusing with
// " Column number too large. try again..." or " Column number already
// used. try again..." as judged. The accepted answer is left in the integer
// answer and stored at the next slot. Diagnostics name the question `name`,
// or else the prompt without " Enter the " and "..." ("AIR TEMPERATURE data
// column").
void ask_column(Session& session, std::string_view prompt, int help_topic, ColumnChecks checks,
                std::string_view name = {});

}  // namespace mkmta
