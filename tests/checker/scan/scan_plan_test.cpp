#include "checker/scan/scan_plan.h"

#include <gtest/gtest.h>

#include <vector>

namespace mkmta::check {
namespace {

// Each field names the first parameter that reads it; the parameters that
// read the same column follow one another in their order.
TEST(ScanPlan, ChainsTheParametersOfAColumn) {
  ScanPlan plan;
  for (int column : {3, 1, 3, 3, 5}) {
    ParameterPlan parameter;
    parameter.column = column;
    plan.parameters.push_back(parameter);
  }
  plan.fields_needed = 6;
  chain_by_column(plan);
  EXPECT_EQ(plan.first_parameter_of_field, (std::vector<int>{1, -1, 0, -1, 4, -1}));
  std::vector<int> next;
  for (const ParameterPlan& parameter : plan.parameters) next.push_back(parameter.next_in_column);
  EXPECT_EQ(next, (std::vector<int>{2, -1, 3, -1, -1}));
}

}  // namespace
}  // namespace mkmta::check
