#include "fill/scan_edges.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Scanfill {
namespace {

// The intersection ((k * y) - (k * y1)) + x1 of a row y >= 0 with an edge. NaN has no place in
// a row's ordered intersections, and an edge yields it on every row or on none: on every row
// when k is not finite, when x1 is NaN, or when k * y1 is infinite (then k * y - k * y1 + x1
// is inf - inf or -inf + inf). Otherwise y <= y1 keeps k * y and the difference finite.
bool yieldsOnlyNaN(const hrana& e) {
  return !std::isfinite(e.k) || std::isnan(e.x1) || std::isinf(e.k * e.y1);
}

bool isWhole(double v) { return std::trunc(v) == v; }

// When k, y1 and x1 are whole numbers this small, every product, difference and sum in the
// intersection of a row below 2^31 is a whole number below 2^53, so exact.
bool intersectsExactly(const hrana& e) {
  return isWhole(e.k) && isWhole(e.y1) && isWhole(e.x1) && std::abs(e.k) < 0x1p20 &&
         std::abs(e.y1) < 0x1p32 && std::abs(e.x1) < 0x1p51;
}

// Two edges with equal keys meet every row at the very same x: trivially when k, y1 and x1 are
// all equal, and for edges intersected exactly when they lie on one line, k * y + (x1 - k * y1).
using LineKey = std::tuple<bool, double, double, double>;

LineKey lineKey(const hrana& e) {
  if (intersectsExactly(e)) return {true, e.k, e.x1 - e.k * e.y1, 0.0};
  return {false, e.k, e.y1, e.x1};
}

}  // namespace

std::vector<ScanEdge> scanEdges(const std::vector<hrana>& hrany) {
  std::vector<std::pair<LineKey, ScanEdge>> keyed;
  keyed.reserve(hrany.size());
  for (const hrana& e : hrany) {
    if (yieldsOnlyNaN(e)) continue;
    // y1 and y2 are finite; compare before converting so that huge ones cannot overflow.
    const double top = std::ceil(e.y2);
    const double bottom = std::floor(e.y1);
    if (top > static_cast<double>(kLastRow) || bottom < 0.0 || top > bottom) continue;
    const std::int64_t first = top < 0.0 ? 0 : static_cast<std::int64_t>(top);
    const std::int64_t last =
        bottom > static_cast<double>(kLastRow) ? kLastRow : static_cast<std::int64_t>(bottom);
    keyed.push_back({lineKey(e), {first, last, e.k, e.y1, e.x1}});
  }

  // Edges on one line whose rows overlap or touch become one edge over all those rows: where
  // both meet a row their equal values would collapse into one anyway.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first, a.second.firstRow) < std::tie(b.first, b.second.firstRow);
  });
  std::vector<ScanEdge> edges;
  edges.reserve(keyed.size());
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    const ScanEdge& e = keyed[i].second;
    if (i > 0 && keyed[i].first == keyed[i - 1].first && e.firstRow <= edges.back().lastRow + 1) {
      edges.back().lastRow = std::max(edges.back().lastRow, e.lastRow);
    } else {
      edges.push_back(e);
    }
  }
  std::sort(edges.begin(), edges.end(),
            [](const ScanEdge& a, const ScanEdge& b) { return a.firstRow < b.firstRow; });
  return edges;
}

}  // namespace Scanfill
