// The answers script: the order of the answers and their notes.

#include "answers/sheet/script_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/answer_sheets.h"
#include "support/text.h"

namespace mkmta::answers {
namespace {

// 60 answer lines (every line but the separator), 26 follow-ups: 3 site
// units, 20 column units, 2 period units and the humidity scale.
constexpr std::size_t kLinesPerFile = 1 + 1 + 60 + 26;

TEST(WriteScript, YesBeforeEachFileAndNoAtTheEnd) {
  std::vector<AnswerSheet> sheets = {test::full_run_sheet("a.mta"),
                                     test::full_run_sheet("b c.mta")};
  std::vector<std::string> lines = test::lines_of(write_script(sheets));
  ASSERT_EQ(lines.size(), 2 * kLinesPerFile + 1);
  EXPECT_EQ(lines[0], "y            describe a met file");
  EXPECT_EQ(lines[1], "a.mta        meta file name");
  EXPECT_EQ(lines[kLinesPerFile], "y            describe another met file");
  EXPECT_EQ(lines[kLinesPerFile + 1], "'b c.mta'    meta file name");
  EXPECT_EQ(lines.back(), "n            no more met files");
}

TEST(WriteScript, NotesStartAfterAtLeastTwoBlanks) {
  AnswerSheet sheet = test::full_run_sheet(std::string(20, 'n'));
  std::vector<std::string> lines = test::lines_of(write_script({&sheet, 1}));
  EXPECT_EQ(lines[1], std::string(20, 'n') + "  meta file name");
  EXPECT_EQ(lines[2], "5            number of header lines");
}

}  // namespace
}  // namespace mkmta::answers
