#include "fill/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace Scanfill {
namespace {

// Each value beside the text JavaScript's String() gives it (Node 20), which is what the page's
// own scripts write: the shortest digits that read back, placed as ECMAScript places them.
TEST(NumberText, WritesADoubleAsJavaScriptDoes) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {150.0, "150"},
      {-2.5, "-2.5"},
      {133.33333333333334, "133.33333333333334"},
      {1.0 / 3.0, "0.3333333333333333"},
      {254.53981633974482, "254.53981633974482"},
      {2147483647.5, "2147483647.5"},
      {1e20, "100000000000000000000"},
      {123456789012345680000.0, "123456789012345680000"},
      {1e21, "1e+21"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {0.000001, "0.000001"},
      {0.000001234, "0.000001234"},
      {1e-7, "1e-7"},
      {1.5e-7, "1.5e-7"},
      {5e-324, "5e-324"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.text;
}

}  // namespace
}  // namespace Scanfill
