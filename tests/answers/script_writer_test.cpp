// The answers script: how a name is typed, and the order of the answers.

#include "answers/script_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answers/acceptance.h"
#include "answers/from_meta_file.h"
#include "metafile/meta_reader.h"
#include "support/harness.h"
#include "support/temp_dir.h"
#include "support/text.h"

namespace mkmta {
namespace {

// Checks the script that is typed into mkmta: how a file name is quoted, and where the answers and
// their notes stand for one file or several. The script tests read a fixture meta file into a
// sheet, fill its lost values, and pass the sheets to write_script, whose lines they then check by
// index.
struct NameCase {
  std::string name;
  std::string typed;
};

class TypedName : public ::testing::TestWithParam<NameCase> {};

TEST_P(TypedName, QuotesWhatTheAnswerReaderWouldCut) {
  EXPECT_EQ(typed_name(GetParam().name), GetParam().typed);
}

// Inside quotes a quote is doubled, so the name of two quotes becomes four within an outer pair,
// six in all. An empty name still needs its pair of quotes to be an answer.
INSTANTIATE_TEST_SUITE_P(
    Names, TypedName,
    ::testing::Values(NameCase{"site.mta", "site.mta"}, NameCase{"x'y.mta", "'x''y.mta'"},
                      NameCase{"my site.mta", "'my site.mta'"}, NameCase{"a\tb", "'a\tb'"},
                      NameCase{"a,b", "'a,b'"}, NameCase{"data/site.mta", "'data/site.mta'"},
                      NameCase{"say \"hi\"", "'say \"hi\"'"}, NameCase{"''", "''''''"},
                      NameCase{"", "''"}, NameCase{"#!;*.mta", "#!;*.mta"}));

AnswerSheet fixture_sheet(const std::string& name) {
  AnswerSheet sheet = sheet_from(read_meta_file(test::fixture("full_run.mta.expected")), name);
  // A value lost in the meta file has no answer text until this fills it, so it must succeed
  // before a script is written.
  EXPECT_TRUE(fill_lost_values(sheet).empty());
  return sheet;
}

// 60 answer lines (every line but the separator), 26 follow-ups: 3 site
// units, 20 column units, 2 period units and the humidity scale.
constexpr std::size_t kLinesPerFile = 1 + 1 + 60 + 26;

TEST(WriteScript, YesBeforeEachFileAndNoAtTheEnd) {
  std::vector<AnswerSheet> sheets = {fixture_sheet("a.mta"), fixture_sheet("b c.mta")};
  std::vector<std::string> lines = test::lines_of(write_script(sheets));
  // One file takes 1 + 1 + 60 + 26 = 88 lines, so two files and the closing "n" make 177, and the
  // second file starts at index 88.
  ASSERT_EQ(lines.size(), 2 * kLinesPerFile + 1);
  EXPECT_EQ(lines[0], "y            describe a met file");
  EXPECT_EQ(lines[1], "a.mta        meta file name");
  EXPECT_EQ(lines[kLinesPerFile], "y            describe another met file");
  EXPECT_EQ(lines[kLinesPerFile + 1], "'b c.mta'    meta file name");
  EXPECT_EQ(lines.back(), "n            no more met files");
}

TEST(WriteScript, NotesStartAfterAtLeastTwoBlanks) {
  // Notes normally start after 13 characters; a name of 20 overruns that and pushes only its own
  // note along.
  AnswerSheet sheet = fixture_sheet(std::string(20, 'n'));
  std::vector<std::string> lines = test::lines_of(write_script({&sheet, 1}));
  EXPECT_EQ(lines[1], std::string(20, 'n') + "  meta file name");
  EXPECT_EQ(lines[2], "5            number of header lines");
}

}  // namespace
}  // namespace mkmta
