// The short name of the question behind each meta file line.

#include "metafile/line_questions.h"

#include <gtest/gtest.h>

#include "metafile/catalogue.h"

namespace mkmta {
namespace {

TEST(LineQuestion, NamesTheQuestionOfEachLine) {
  EXPECT_EQ(line_question(1), "number of header lines");
  EXPECT_EQ(line_question(13), "year when the data set begins");
  EXPECT_EQ(line_question(20), "AIR TEMPERATURE data column");
  EXPECT_EQ(line_question(61), "VISIBILITY TYPE data column");
  EXPECT_EQ(line_question(0), "");
  EXPECT_EQ(line_question(62), "");
  for (int n = 1; n <= kCatalogueLines; ++n) EXPECT_FALSE(line_question(n).empty()) << n;
}

}  // namespace
}  // namespace mkmta
