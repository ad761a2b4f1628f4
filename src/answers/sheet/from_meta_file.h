#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "answers/sheet/answer_sheet.h"
#include "answers/sheet/problem.h"

namespace mkmta {
struct MetaDescription;
}  // namespace mkmta

namespace mkmta::answers {

// The answers that a meta file read without errors holds, named `name`.
// Lost values (asterisks) are marked, not yet filled. A real value that is
// the help code as written (8888.0) is typed with one more decimal digit,
// which mkmta rounds away.
AnswerSheet sheet_from(const MetaDescription& description, const std::string& name);

// The meta file mkmta writes for `sheet`'s answers. Every answer must be
// readable.
std::string rebuilt_meta_file(const AnswerSheet& sheet);

// Each line of `original` that mkmta would not write the same from `sheet`,
// with the column of the first difference.
Problems lines_not_rebuilt(std::string_view original, const AnswerSheet& sheet);

// The lines whose value mkmta writes as asterisks for `sheet`'s answers.
std::vector<int> lines_written_lost(const AnswerSheet& sheet);

}  // namespace mkmta::answers
