// The column question: order of its checks, refusals and the registry.

#include "questionnaire/columns/column_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"

namespace mkmta {
namespace {

// The expected texts carry a leading newline that the prompt passed to ask_column lacks, so the
// cases also pin down the line break before each prompt.
const std::string kPrompt = "\n Enter the WIND SPEED data column...";
const std::string kTooLarge = "\n Column number too large. try again...";
const std::string kUsed = "\n Column number already used. try again...";
const std::string kHelp =
    "\n The wind speed is often measured at a reference level of 2m above the ground.\n"
    " The wind direction is measured + clockwise from North in degrees.\n\n";

// Console output from a script of P (prompt), T (too large), U (already
// used) and H (help text).
std::string expected_output(const std::string& script) {
  // Every refusal or help text is followed by the prompt again, so "PTP" means asked, refused as
  // too large, asked once more. A letter outside the four adds nothing.
  std::string text;
  for (char c : script) {
    switch (c) {
      case 'P': text += kPrompt; break;
      case 'T': text += kTooLarge; break;
      case 'U': text += kUsed; break;
      case 'H': text += kHelp; break;
    }
  }
  return text;
}

// One run of the question: data_columns is the upper bound for an answer, input holds the typed
// lines, and accepted is the value expected both as the answer and in the current slot.
struct ColumnCase {
  const char* what;
  std::int32_t data_columns;
  std::vector<std::int32_t> earlier;  // slots 1.. of earlier questions
  ColumnChecks checks;
  const char* input;
  std::int32_t accepted;
  const char* script;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.what; }

class ColumnQuestion : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnQuestion, ChecksInOrder) {
  const ColumnCase& c = GetParam();
  test::Harness h(c.input);
  h.answers.data_columns = c.data_columns;
  // Earlier answers start at slot 1 and next_slot points just past them: {3, 7} fills slots 1 and
  // 2 and leaves slot 3 for this question.
  for (std::size_t i = 0; i < c.earlier.size(); ++i) h.registry.slots[i + 1] = c.earlier[i];
  h.registry.next_slot = static_cast<std::int32_t>(c.earlier.size()) + 1;
  Session session = h.session();
  ask_column(session, " Enter the WIND SPEED data column...", 22, c.checks);
  EXPECT_EQ(h.answers.integer, c.accepted);
  // Reading through next_slot works because ask_column stores its answer there without advancing
  // it.
  EXPECT_EQ(h.registry.slots[h.registry.next_slot], c.accepted);
  EXPECT_EQ(h.out.text(), expected_output(c.script));
  EXPECT_EQ(h.file(), "") << "the column question itself writes no record";
}

constexpr ColumnChecks kFull = ColumnChecks::kFull;
constexpr ColumnChecks kFirst = ColumnChecks::kFirstColumn;

// The cases fix the order of the checks. Help comes first: 8888 is not refused even at a count of
// 0. The bound comes next: 6 with 5 columns and 6 already used gives only the too-large refusal,
// and -901 is refused at a count of -902. The registry comes last, and -901 skips it, so it may
// repeat. kFirstColumn drops the registry check but keeps the bound.
INSTANTIATE_TEST_SUITE_P(
    ColumnProtocol, ColumnQuestion,
    ::testing::Values(
        ColumnCase{"plain column", 10, {1, 2}, kFull, "3\n", 3, "P"},
        ColumnCase{"equal to the count", 10, {}, kFull, "10\n", 10, "P"},
        ColumnCase{"too large, then help", 10, {}, kFull, "11\n8888\n5\n", 5, "PTPHP"},
        ColumnCase{"zero is always used", 10, {1}, kFull, "0\n4\n", 4, "PUP"},
        ColumnCase{"zero with no earlier zero", 10, {}, kFull, "0\n4\n", 4, "PUP"},
        ColumnCase{"repeat of an earlier column", 10, {3, 7}, kFull, "7\n3\n8\n", 8, "PUPUP"},
        ColumnCase{"no-data code skips the registry", 10, {-901, -901}, kFull, "-901\n", -901,
                   "P"},
        ColumnCase{"no-data code at a count of -901", -901, {}, kFull, "-901\n", -901, "P"},
        ColumnCase{"no-data code below the count's bound", -902, {}, kFull, "-901\n-903\n", -903,
                   "PTP"},
        ColumnCase{"truncated no-data code", 10, {-901}, kFull, "-901.7\n", -901, "P"},
        ColumnCase{"negative once, then repeated", 10, {-3}, kFull, "-3\n-4\n", -4, "PUP"},
        ColumnCase{"too large gives one refusal only", 5, {6}, kFull, "6\n2\n", 2, "PTP"},
        ColumnCase{"help bypasses every check", 0, {}, kFull, "8888\n-901\n", -901, "PHP"},
        ColumnCase{"slash after a refusal is help", 10, {4}, kFull, "4\n/\n5\n", 5, "PUPHP"},
        ColumnCase{"comma after too large is help", 3, {}, kFull, "9\n,\n1\n", 1, "PTPHP"},
        ColumnCase{"count zero refuses positives", 0, {}, kFull, "1\n-2\n", -2, "PTP"},
        ColumnCase{"help repeated", 10, {}, kFull, "8888\n8888.2\n1\n", 1, "PHPHP"},
        ColumnCase{"first question takes zero", 10, {}, kFirst, "0\n", 0, "P"},
        ColumnCase{"first question takes the no-data code", 10, {}, kFirst, "-901\n", -901, "P"},
        ColumnCase{"first question still checks the bound", 10, {}, kFirst, "11\n10\n", 10,
                   "PTP"}));

TEST(ColumnProtocol, ComparesWithTheCurrentSlotToo) {
  // The current slot still holds 0 from the clearing, so 0 is refused even
  // when every earlier slot is non-zero.
  test::Harness h("0\n1\n");
  h.answers.data_columns = 5;
  h.registry.next_slot = 1;
  Session session = h.session();
  ask_column(session, " Enter the DAY OF THE YEAR data column...", 0, ColumnChecks::kFull);
  EXPECT_EQ(h.answers.integer, 1);
  // Only the presence of the refusal is checked, since this question has another prompt than
  // kPrompt.
  EXPECT_NE(h.out.text().find(kUsed), std::string::npos);
}

// The 2 matches slot 1 and is refused, then 3 goes into slot 2. Slot 3 still being 0 shows that
// the refused answer took up no slot.
TEST(ColumnProtocol, RefusalsLeaveRegistryUnchanged) {
  test::Harness h("2\n3\n");
  h.answers.data_columns = 5;
  h.registry.slots[1] = 2;
  h.registry.next_slot = 2;
  Session session = h.session();
  ask_column(session, " Enter the HOUR OF THE DAY data column...", 12, ColumnChecks::kFull);
  EXPECT_EQ(h.registry.slots[1], 2);
  EXPECT_EQ(h.registry.slots[2], 3);
  EXPECT_EQ(h.registry.slots[3], 0);
  EXPECT_EQ(h.registry.next_slot, 2) << "the question itself does not advance the slot";
}

}  // namespace
}  // namespace mkmta
