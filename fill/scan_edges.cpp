#include "fill/scan_edges.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <tuple>

#include "fill/sort_in_steps.h"

namespace Scanfill {
namespace {

// The intersection ((k * y) - (k * y1)) + x1 of a row y >= 0 with an edge. NaN has no place in
// a row's ordered intersections, and an edge yields it on every row or on none: on every row
// when k is not finite, when x1 is NaN, or when k * y1 is infinite (then k * y - k * y1 + x1
// is inf - inf or -inf + inf). Otherwise y <= y1 keeps k * y and the difference finite.
bool yieldsOnlyNaN(const hrana& e) {
  return !std::isfinite(e.k) || std::isnan(e.x1) || std::isinf(e.k * e.y1);
}

// How many binary digits after the point a finite value needs.
int fractionBits(double v) {
  if (v == 0.0) return 0;
  int exponent = 0;
  const double mantissa = std::frexp(v, &exponent);  // v = mantissa * 2^exponent.
  const auto digits = static_cast<std::uint64_t>(std::abs(std::ldexp(mantissa, 53)));
  return std::max(0, 53 - exponent - std::countr_zero(digits));
}

// Whether every step of the intersection is exact for every row below 2^31, and stays so when
// the edge is written as the line k * y + (x1 - k * y1). That holds when k and x1 are multiples
// of one power of two 2^-m, y1 is whole, and in units of 2^-m every product, difference and sum
// stays below 2^53.
bool intersectsExactly(double k, double y1, double x1) {
  const int m = std::max(fractionBits(k), fractionBits(x1));
  if (m > 52 || fractionBits(y1) != 0 || std::abs(y1) >= 0x1p32) return false;
  const double unit = std::ldexp(1.0, m);
  return std::abs(k) * unit < 0x1p20 && std::abs(x1) * unit < 0x1p51 &&
         std::abs(x1 - k * y1) * unit < 0x1p51;
}

// The edge as the scan intersects it. An exactly intersected edge is written as the line
// through row 0, (k, 0, x1 - k * y1), which meets every row at the very same x; then all such
// edges on one line have equal (k, y1, x1), like edges that are copies of one another.
ScanEdge scanEdge(const hrana& e, std::int64_t first, std::int64_t last) {
  if (intersectsExactly(e.k, e.y1, e.x1)) return {first, last, e.k, 0.0, e.x1 - e.k * e.y1};
  return {first, last, e.k, e.y1, e.x1};
}

auto line(const ScanEdge& e) { return std::tie(e.k, e.y1, e.x1); }

}  // namespace

std::vector<ScanEdge> scanEdges(const std::vector<hrana>& hrany, Heartbeat& heartbeat) {
  std::vector<ScanEdge> edges;
  edges.reserve(hrany.size());
  for (const hrana& e : hrany) {
    if (!heartbeat.beat()) return {};
    if (yieldsOnlyNaN(e)) continue;
    // y1 and y2 are finite; compare before converting so that huge ones cannot overflow.
    const double top = std::ceil(e.y2);
    const double bottom = std::floor(e.y1);
    if (top > static_cast<double>(kLastRow) || bottom < 0.0 || top > bottom) continue;
    const std::int64_t first = top < 0.0 ? 0 : static_cast<std::int64_t>(top);
    const std::int64_t last =
        bottom > static_cast<double>(kLastRow) ? kLastRow : static_cast<std::int64_t>(bottom);
    edges.push_back(scanEdge(e, first, last));
  }

  // Edges on one line whose rows overlap or touch become one edge over all those rows: where
  // both meet a row their equal values would collapse into one anyway.
  const auto byLine = [](const ScanEdge& a, const ScanEdge& b) {
    return std::tuple_cat(line(a), std::tie(a.firstRow)) <
           std::tuple_cat(line(b), std::tie(b.firstRow));
  };
  if (!sortInSteps(edges, 0, edges.size(), byLine, heartbeat)) return {};
  auto merged = edges.begin();
  for (auto e = edges.begin(); e != edges.end(); ++e) {
    if (!heartbeat.beat()) return {};
    if (e != edges.begin() && line(*e) == line(*merged) && e->firstRow <= merged->lastRow + 1) {
      merged->lastRow = std::max(merged->lastRow, e->lastRow);
    } else if (e != edges.begin()) {
      *++merged = *e;
    }
  }
  if (!edges.empty()) edges.erase(merged + 1, edges.end());

  const auto byFirstRow = [](const ScanEdge& a, const ScanEdge& b) {
    return a.firstRow < b.firstRow;
  };
  if (!sortInSteps(edges, 0, edges.size(), byFirstRow, heartbeat)) return {};
  return edges;
}

}  // namespace Scanfill
