#include "fill/scan/scan_edges.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Scanfill {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<ScanEdge> scan(const std::vector<hrana>& hrany) {
  KeepAliveTimer timer;
  return scanEdges(hrany, timer);
}

// Edges {x1, y1, x2, y2, k} that meet no row, or yield NaN on every row they meet, take no
// part, whatever their values; none of them may have its rows converted to integers.
TEST(ScanEdges, LeavesOutEdgesWithoutARowOrAValue) {
  const hrana left[] = {
      {3, 5, 3, kNaN, 0},       // y2 is NaN: no row.
      {3, 5, 3, kInf, 0},       // No row lies between y2 = inf and y1 = 5.
      {3, 1e300, 3, 3e9, 0},    // Every row lies beyond row 2147483647.
      {3, -1, 3, -5, 0},        // Every row lies before row 0.
      {3, kNaN, 3, 0, 0},       // y1 is NaN, and so is k * y1.
      {3, kInf, 3, 0, 0},       // k * y1 = 0 * inf is NaN.
      {3, kInf, 3, 0, 1},       // k * y1 is infinite.
      {kNaN, 5, 3, 0, 0},       // x1 is NaN.
      {3, 5, 3, 0, kInf},       // k is infinite.
      {3, 5, 3, 0, kNaN},       // k is NaN.
      {3, -kInf, 3, -kInf, 0},  // k * y1 = 0 * -inf is NaN.
  };
  for (const hrana& e : left) {
    EXPECT_TRUE(scan({e}).empty()) << e.x1 << " " << e.y1 << " " << e.y2 << " " << e.k;
  }
}

// The rows met are the whole numbers from y2 to y1, cut to rows 0 to 2147483647.
TEST(ScanEdges, RowsAreTheWholeNumbersBetweenTheEndpointsWithinTheScan) {
  const std::vector<ScanEdge> edges = scan({{3, 1e300, 3, -kInf, 0}, {4, 7.5, 4, 2.5, 0}});
  ASSERT_EQ(edges.size(), 2u);
  const ScanEdge& whole = edges[0].firstRow == 0 ? edges[0] : edges[1];
  const ScanEdge& part = edges[0].firstRow == 0 ? edges[1] : edges[0];
  EXPECT_EQ(whole.firstRow, 0);
  EXPECT_EQ(whole.lastRow, 2147483647);
  EXPECT_EQ(whole.xAt(2147483647), 3.0);
  EXPECT_EQ(part.firstRow, 3);
  EXPECT_EQ(part.lastRow, 7);
  EXPECT_EQ(part.xAt(5), 4.0);
}

// An edge whose x1 overflowed to an infinity while k * y1 stayed finite meets every one of its
// rows at that infinity. The first edge is 1.7976931348623157e308 1e16 0 -1 as shortening
// leaves it: k = 1.7976931348623156e292 and k * y1 is the largest double. Edges with the same
// infinite x1 whose rows touch become one: +inf on rows 0 to 2147483647, -inf on rows 0 to 4.
TEST(ScanEdges, InfiniteXMeetsEveryRowThere) {
  const std::vector<ScanEdge> edges =
      scan({{kInf, 1e16, 0, -1, 1.7976931348623156e292}, {kInf, 10, 5, 0, 2}, {-kInf, 4, 1, 0, 3}});
  ASSERT_EQ(edges.size(), 2u);
  const ScanEdge& plus = edges[0].x1 > 0 ? edges[0] : edges[1];
  const ScanEdge& minus = edges[0].x1 > 0 ? edges[1] : edges[0];
  EXPECT_EQ(plus.firstRow, 0);
  EXPECT_EQ(plus.lastRow, 2147483647);
  EXPECT_EQ(minus.firstRow, 0);
  EXPECT_EQ(minus.lastRow, 4);
  for (const std::int64_t y : {0, 1, 4}) {
    EXPECT_EQ(plus.xAt(y), kInf) << y;
    EXPECT_EQ(minus.xAt(y), -kInf) << y;
  }
  EXPECT_EQ(plus.xAt(2147483647), kInf);
}

}  // namespace
}  // namespace Scanfill
