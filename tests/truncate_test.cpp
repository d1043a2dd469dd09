/*
 * Checks truncateToInt against a table of doubles: fractions drop toward zero, and values beyond
 * the range of int, infinities included, give the nearer int limit.
 */
#include "fill/scan/truncate.h"

#include <gtest/gtest.h>

#include <limits>

namespace Scanfill {
namespace {

TEST(TruncateToInt, TowardZeroAndSaturated) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    // A double is fine enough to tell the rows at the limits apart: 2147483647.9 still truncates
    // into range, while 2147483648.0 is the first whole number that must saturate.
    double value;
    int expected;
  } cases[] = {
      {0.0, 0},
      {-0.0, 0},
      {0.99, 0},
      {-0.5, 0},
      {-0.99, 0},
      {149.999, 149},
      {-149.999, -149},
      {2147483647.0, 2147483647},
      {2147483647.9, 2147483647},
      {2147483648.0, 2147483647},
      {-2147483648.0, -2147483648},
      {-2147483648.9, -2147483648},
      {-2147483649.0, -2147483648},
      {1e300, 2147483647},
      {-1e300, -2147483648},
      {kInf, 2147483647},
      {-kInf, -2147483648},
      {std::numeric_limits<double>::denorm_min(), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(truncateToInt(c.value), c.expected) << "value " << c.value;
  }
}

}  // namespace
}  // namespace Scanfill
