#pragma once

// The column lines of a draft: the met column each header name plainly
// names (metafile/column_names.h), with its units; -901 for the rest.

#include <optional>
#include <string>
#include <string_view>

#include "answers/draft/met_layout.h"
#include "answers/sheet/answer_sheet.h"
#include "metafile/column_names.h"

namespace mkmta::answers {

// Fills every column line of `sheet` and its units: the first met column
// whose name names the line, its units from the name where the line takes
// them (else from its values, by the quantity's limits, where they tell),
// and a remark saying what it was guessed from; -901 and the line's first
// units elsewhere, with a remark where a name may be the line but does not
// plainly say so. The follow-up lines (averaging code, periods) are left to
// the caller.
void guess_columns(const MetLayout& layout, AnswerSheet& sheet);

// The met column (from 1) a column line was guessed from; 0 for -901.
int guessed_column(const AnswerSheet& sheet, int line);

// A column whose name states units its line does not take, and the factor
// into units it does: `factor` times a value is the value in `keyword`.
struct NeededConversion {
  NamedUnit from;
  std::string_view keyword;
  std::string_view how;  // "divide by 100"
  double factor;
};

// The conversion the column named `name` needs, as a draft would say it;
// none where the name states no units or units its line takes.
std::optional<NeededConversion> needed_conversion(std::string_view name);

// What a value in `unit` needs to be in `keyword`: "multiply by 0.44704 to
// have KEYWORD", or "convert it to KEYWORD" where no factor is known.
std::string conversion(NamedUnit unit, std::string_view keyword);

}  // namespace mkmta::answers
