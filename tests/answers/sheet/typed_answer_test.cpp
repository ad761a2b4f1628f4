// An answer read as mkmta's answer reader reads it for its line.

#include "answers/sheet/typed_answer.h"

#include <gtest/gtest.h>

namespace mkmta::answers {
namespace {

TEST(TypedAnswer, ReadsAsTheAnswerReaderDoes) {
  EXPECT_EQ(typed_answer(20, "45.9").integer, 45);
  EXPECT_EQ(typed_answer(20, "-901.9").integer, -901);
  EXPECT_FALSE(typed_answer(20, "5abc").readable);
  EXPECT_EQ(typed_answer(3, "45").real, 45.0f);
  EXPECT_EQ(typed_answer(3, "4.5D1").real, 45.0f);
}

}  // namespace
}  // namespace mkmta::answers
