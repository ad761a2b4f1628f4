#pragma once

#include <string_view>

namespace mkmta {

struct Session;

// How much a column question checks. Only the first (YEAR) question is
// lighter: no no-data test and no comparison with earlier columns.
enum class ColumnChecks { kFirstColumn, kFull };

// Asks one column question until an answer is accepted, in this order:
// help code (shows `help_topic`, nothing else checked); above the data
// column count (refused, answer becomes the help code); the no-data code
// (skips the comparison); equal to any slot from 1 to the next slot
// (refused, answer becomes the help code). The accepted answer is left in
// the integer answer and stored at the next slot. Diagnostics name the
// question `name`, or else the prompt without " Enter the " and "..."
// ("AIR TEMPERATURE data column").
void ask_column(Session& session, std::string_view prompt, int help_topic, ColumnChecks checks,
                std::string_view name = {});

}  // namespace mkmta
