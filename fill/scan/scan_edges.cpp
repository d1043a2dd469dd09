#include "fill/scan/scan_edges.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <tuple>

#include "fill/scan/sort_in_steps.h"

namespace Scanfill {
namespace {

constexpr double kLastRowValue = static_cast<double>(kLastRow);

// The intersection ((k * y) - (k * y1)) + x1 of a row y >= 0 with an edge, as shortening leaves
// it: x1 = ((k * y1) - (k * y2)) + x2. NaN has no place in a row's ordered intersections, and
// such an edge yields it on every row or on none. On every row when k is not finite, when x1
// is NaN, or when k * y1 is not finite: then x1 is NaN or an infinity of the same sign as k * y1,
// and k * y - k * y1 + x1 is inf - inf, -inf + inf, or NaN from 0 * inf. Otherwise each of the
// edge's rows has 0 <= y <= y1, so k * y is no larger than k * y1 in magnitude and of the same
// sign, their difference is finite, and adding x1 may overflow to an infinity but never gives
// NaN.
bool yieldsOnlyNaN(const hrana& e) {
  return !std::isfinite(e.k) || std::isnan(e.x1) || !std::isfinite(e.k * e.y1);
}

// How many binary digits after the point a value needs. A value that is not finite has no
// digits at all; it counts as needing more than any double has, which no exact intersection
// allows.
int fractionBits(double v) {
  if (!std::isfinite(v)) return INT_MAX;
  if (v == 0.0) return 0;
  int exponent = 0;
  const double mantissa = std::frexp(v, &exponent);  // v = mantissa * 2^exponent.
  // 0.5 <= |mantissa| < 1, so its 53 digits make a whole number below 2^53.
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
ScanEdge scanEdge(const hrana& e, RowRange rows, std::size_t source) {
  const auto first = static_cast<std::int32_t>(rows.first);
  const auto last = static_cast<std::int32_t>(rows.last);
  // Shortening can overflow x1 to an infinity while k and k * y1 stay finite. For the edge
  // 1.7976931348623157e308 1e16 0 -1, k = 1.8e308 / 1e16 = 1.8e292, y1 - 1 rounds back to 1e16,
  // k * y1 is the largest double and x1 = (k * y1 - k * -1) + 0 = 1.8e308 + 1.8e292 overflows
  // to inf. On each of the edge's rows, 0 <= y <= y1, k * y - k * y1 is finite (see
  // yieldsOnlyNaN), and a finite value plus inf is inf: the edge meets every one of its rows at
  // x1 itself, never at NaN or a finite x. A row-by-row walk puts that value into the row's
  // ordered set of distinct values like any other: +inf is the greatest, -inf the least, several
  // such edges on a row add it once, and a span ending there is drawn to INT_MAX (from INT_MIN)
  // by the saturating truncation. The vertical line (0, 0, x1) meets every row at that very
  // value, so the edge is written as that line; edges with the same infinite x1 then merge like
  // copies of one edge, and no exactness check ever sees the infinity.
  if (std::isinf(e.x1)) return {first, last, 0.0, 0.0, e.x1, source};
  if (intersectsExactly(e.k, e.y1, e.x1)) {
    return {first, last, e.k, 0.0, e.x1 - e.k * e.y1, source};
  }
  return {first, last, e.k, e.y1, e.x1, source};
}

auto line(const ScanEdge& e) { return std::tie(e.k, e.y1, e.x1); }

// The two orders the edges are sorted in, as one kind of comparison, so that the program carries
// one sort of edges rather than two (0.5 KB with gzip of what the page downloads): by their line
// and then by their rows and source, or by their first row alone.
struct EdgeOrder {
  enum By { kLine, kFirstRow } by;
  bool operator()(const ScanEdge& a, const ScanEdge& b) const {
    if (by == kFirstRow) return a.firstRow < b.firstRow;
    return std::tuple_cat(line(a), std::tie(a.firstRow, a.source)) <
           std::tuple_cat(line(b), std::tie(b.firstRow, b.source));
  }
};

}  // namespace

RowRange rowsMet(const hrana& e) {
  if (yieldsOnlyNaN(e)) return {};
  // The rows y with y2 <= y <= y1, found by comparing doubles before anything is converted, so
  // that no value is converted that an int64 cannot hold. A NaN endpoint meets no row and fails
  // the first comparison.
  const double top = std::ceil(e.y2);
  const double bottom = std::floor(e.y1);
  if (!(top <= bottom) || bottom < 0.0 || top > kLastRowValue) return {};
  return {top > 0.0 ? static_cast<std::int64_t>(top) : 0,
          bottom < kLastRowValue ? static_cast<std::int64_t>(bottom) : kLastRow};
}

std::vector<ScanEdge> scanEdges(const std::vector<hrana>& hrany, KeepAliveTimer& timer,
                                std::vector<MergedEdge>* merged) {
  std::vector<ScanEdge> edges;
  edges.reserve(hrany.size());
  for (std::size_t i = 0; i < hrany.size(); ++i) {
    if (!timer.count()) return {};
    const RowRange rows = rowsMet(hrany[i]);
    if (!rows.empty()) edges.push_back(scanEdge(hrany[i], rows, i));
  }

  // Edges on one line whose rows overlap or touch become one edge over all those rows: where
  // both meet a row their equal values would collapse into one anyway. Equal lines are ordered
  // by their rows and then by source, so that the merged edge is known by the same source
  // whatever the sort.
  if (!sortInSteps(edges, 0, edges.size(), EdgeOrder{EdgeOrder::kLine}, timer)) return {};
  auto into = edges.begin();
  // The rows `into` had before edges merged into it, and whether any did.
  RowRange firstRows;
  bool grouped = false;
  for (auto e = edges.begin(); e != edges.end(); ++e) {
    if (!timer.count()) return {};
    if (e != edges.begin() && line(*e) == line(*into) &&
        e->firstRow <= std::int64_t{into->lastRow} + 1) {
      if (merged != nullptr) {
        if (!grouped) merged->push_back({into->source, into->source, firstRows});
        merged->push_back({into->source, e->source, {e->firstRow, e->lastRow}});
      }
      grouped = true;
      into->lastRow = std::max(into->lastRow, e->lastRow);
      continue;
    }
    if (e != edges.begin()) *++into = *e;
    firstRows = {into->firstRow, into->lastRow};
    grouped = false;
  }
  if (!edges.empty()) edges.erase(into + 1, edges.end());
  if (merged != nullptr) {
    const auto byGroup = [](const MergedEdge& a, const MergedEdge& b) {
      return std::tie(a.into, a.rows.first, a.edge) < std::tie(b.into, b.rows.first, b.edge);
    };
    if (!sortInSteps(*merged, 0, merged->size(), byGroup, timer)) return {};
  }

  if (!sortInSteps(edges, 0, edges.size(), EdgeOrder{EdgeOrder::kFirstRow}, timer)) return {};
  return edges;
}

}  // namespace Scanfill
