// A meta file read back into answers, and the check that mkmta writes the
// same bytes from them.

#include "answers/sheet/from_meta_file.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "answers/changes/answer_checks.h"
#include "answers/sheet/lost_values.h"
#include "dialogue/number_token.h"
#include "metafile/catalogue.h"
#include "metafile/records/meta_reader.h"
#include "metafile/records/value_editing.h"
#include "support/harness.h"
#include "support/temp_dir.h"
#include "support/text.h"

namespace mkmta::answers {
namespace {

const std::string kSite = test::fixture("full_run.mta.expected");

// Typing the text of a real field as the answer must write that text again:
// the single-precision value of every text that fits a field rounds back to
// it. Checked for every such text of every real field of the catalogue (all
// but the negative zeros, which are never written).
TEST(RealFieldText, EveryTextIsWrittenAgainFromItself) {
  std::set<std::pair<int, int>> fields;  // width, decimals
  for (int line = 1; line <= kCatalogueLines; ++line) {
    const CatalogueLine& entry = catalogue_line(line);
    if (entry.kind != ValueKind::kReal1 && entry.kind != ValueKind::kReal2) continue;
    int decimals = entry.kind == ValueKind::kReal1 ? 1 : 2;
    for (std::string_view units : entry.units) fields.insert({field_width(entry, units), decimals});
  }
  ASSERT_EQ(fields.size(), 6u);  // 4, 5, 6, 7 with one decimal; 6, 7 with two
  long checked = 0;
  for (auto [width, decimals] : fields) {
    int scale = decimals == 1 ? 10 : 100;
    for (bool negative : {false, true}) {
      int integer_digits = width - decimals - 1 - (negative ? 1 : 0);
      long limit = 1;
      for (int i = 0; i < integer_digits; ++i) limit *= 10;
      for (long units = negative ? 1 : 0; units < limit * scale; ++units) {
        std::string fraction = std::to_string(units % scale);
        fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
        std::string text = (negative ? "-" : "") + std::to_string(units / scale) + "." + fraction;
        float value = parse_real_token(text).value;
        std::string field(edit_real_field(value, width, decimals).view());
        std::string expected =
            std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
        if (field != expected) {
          FAIL() << text << " in width " << width << " is written \"" << field << "\"";
        }
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 2'000'000);
}

TEST(SheetFrom, TakesValueTextsUnitsAndLostValues) {
  AnswerSheet sheet = sheet_from(read_meta_file(kSite), "x.mta");
  EXPECT_EQ(sheet.name, "x.mta");
  EXPECT_EQ(sheet.lines[4].value, "-104.12");
  EXPECT_EQ(sheet.lines[5].units, "EDCS_UNITS_FOOT");
  EXPECT_EQ(sheet.lines[18].value, "-901");
  EXPECT_EQ(sheet.lines[24].value, "");
  EXPECT_EQ(sheet.lines[24].lost_text, "*****");
  EXPECT_EQ(sheet.lines[24].units, "EDCS_UNITS_MINUTE");
}

TEST(SheetFrom, KeepsRealValuesOffTheHelpCode) {
  std::string missing_flag =
      "MISSING_FLAG                                       8888.0   EDCS_UNITS_UNITLESS\r\n";
  std::vector<std::string> lines = test::meta_lines(kSite);
  lines[7] = missing_flag;
  std::string file;
  for (const std::string& line : lines) file += line;
  AnswerSheet sheet = sheet_from(read_meta_file(file), "x.mta");
  EXPECT_EQ(sheet.lines[8].value, "8888.01");
  EXPECT_NE(sheet.lines[8].remark, "");
  EXPECT_TRUE(fill_lost_values(sheet).empty());
  EXPECT_TRUE(check_answers(sheet).empty());
  EXPECT_TRUE(lines_not_rebuilt(file, sheet).empty());
}

TEST(Rebuilt, IsTheFileAgainOnceLostValuesAreFilled) {
  AnswerSheet sheet = sheet_from(read_meta_file(kSite), "x.mta");
  ASSERT_TRUE(fill_lost_values(sheet).empty());
  EXPECT_EQ(rebuilt_meta_file(sheet), kSite);
  EXPECT_TRUE(lines_not_rebuilt(kSite, sheet).empty());
  EXPECT_EQ(lines_written_lost(sheet), std::vector<int>{24});
}

TEST(Rebuilt, ReportsEachLineWrittenOtherwiseWithItsColumn) {
  AnswerSheet sheet = sheet_from(read_meta_file(kSite), "x.mta");
  ASSERT_TRUE(fill_lost_values(sheet).empty());
  sheet.lines[1].value = "6";        // " 6" for " 5": column 55
  sheet.lines[2].value = "00";       // " 0" again
  sheet.lines[3].value = "38.5";     // "38.50" again
  sheet.lines[6].value = "-5.04";    // "-5.0" again
  sheet.lines[8].value = "-999.06";  // "-999.1" for "-999.0": column 57
  Problems problems = lines_not_rebuilt(kSite, sheet);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].line, 1);
  EXPECT_EQ(problems[0].column, 55);
  EXPECT_EQ(problems[1].line, 8);
  EXPECT_EQ(problems[1].column, 57);
}

}  // namespace
}  // namespace mkmta::answers
