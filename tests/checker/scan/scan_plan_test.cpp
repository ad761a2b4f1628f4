#include "checker/scan/scan_plan.h"

#include <gtest/gtest.h>

#include <vector>

namespace mkmta::check {
namespace {

// Each field names the first slot that reads it; the slots that read the
// same column follow one another in their order.
TEST(ScanPlan, ChainsTheSlotsOfAColumn) {
  ScanPlan plan;
  for (int column : {3, 1, 3, 3, 5}) {
    SlotPlan slot;
    slot.column = column;
    plan.slots.push_back(slot);
  }
  plan.fields_needed = 6;
  chain_by_column(plan);
  EXPECT_EQ(plan.first_slot_of_field, (std::vector<int>{1, -1, 0, -1, 4, -1}));
  std::vector<int> next;
  for (const SlotPlan& slot : plan.slots) next.push_back(slot.next_in_column);
  EXPECT_EQ(next, (std::vector<int>{2, -1, 3, -1, -1}));
}

}  // namespace
}  // namespace mkmta::check
