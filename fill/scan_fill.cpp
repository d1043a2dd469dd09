#include "fill/scan_fill.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "fill/load_edges.h"
#include "fill/truncate.h"

namespace Scanfill {
namespace {

constexpr int kPauseAfterSpan = 10;  // Milliseconds.

// Rows are ints counted from 0; the scan ends with row INT_MAX at the latest.
constexpr std::int64_t kLastRow = INT_MAX;

// An edge as the row scan sees it: the rows it meets and what it needs to intersect them.
struct ScanEdge {
  std::int64_t firstRow;
  std::int64_t lastRow;
  double k;
  double y1;
  double x1;

  // Where row y meets the edge, evaluated in exactly this order.
  double xAt(std::int64_t y) const {
    const double row = static_cast<double>(y);
    return ((k * row) - (k * y1)) + x1;
  }
};

// Moves the first endpoint one row up along the edge's own line; k stays as it was.
void shorten(hrana& e) {
  e.y1 = e.y1 - 1.0;
  e.x1 = ((e.k * e.y1) - (e.k * e.y2)) + e.x2;
}

// The edges that can meet a row, ordered by the first row they meet. A row y meets an edge when
// y2 <= y <= y1; rows before 0 and after kLastRow are never scanned. An edge with an infinite or
// undefined slope, or an undefined first x, would yield only NaN, which has no place among a
// row's ordered intersections, so it is left out altogether.
std::vector<ScanEdge> scanEdges(const std::vector<hrana>& hrany) {
  std::vector<ScanEdge> edges;
  for (const hrana& e : hrany) {
    if (!std::isfinite(e.k) || std::isnan(e.x1)) continue;
    // Coordinates are finite here; compare before converting so that huge ones cannot overflow.
    const double top = std::ceil(e.y2);
    const double bottom = std::floor(e.y1);
    if (top > static_cast<double>(kLastRow) || bottom < 0.0 || top > bottom) continue;
    const std::int64_t first = top < 0.0 ? 0 : static_cast<std::int64_t>(top);
    const std::int64_t last =
        bottom > static_cast<double>(kLastRow) ? kLastRow : static_cast<std::int64_t>(bottom);
    edges.push_back({first, last, e.k, e.y1, e.x1});
  }
  std::sort(edges.begin(), edges.end(),
            [](const ScanEdge& a, const ScanEdge& b) { return a.firstRow < b.firstRow; });
  return edges;
}

// Draws one row: its distinct intersections in ascending order, paired from the left, a span
// per pair and a pause after each. A value left over at the right end is dropped.
void fillRow(Surface& grafika, const Pen& pero, const Pause& sleep, std::int64_t y,
             const std::vector<ScanEdge>& active, std::vector<double>& xs) {
  xs.clear();
  for (const ScanEdge& e : active) {
    const double x = e.xAt(y);
    if (!std::isnan(x)) xs.push_back(x);
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  const int row = static_cast<int>(y);
  for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
    grafika.DrawLine(pero, truncateToInt(xs[i]), row, truncateToInt(xs[i + 1]), row);
    sleep(kPauseAfterSpan);
  }
}

// Scans the rows top down. Only rows crossed by two edges or more can hold a span, so the scan
// jumps over the others: its work grows with the edges and spans, not with the height.
void fillRows(Surface& grafika, const Pen& pero, const Pause& sleep,
              const std::vector<ScanEdge>& edges) {
  std::vector<ScanEdge> active;
  std::vector<double> xs;
  std::size_t next = 0;
  const auto retireAbove = [&active](std::int64_t y) {
    std::erase_if(active, [y](const ScanEdge& e) { return e.lastRow < y; });
  };
  for (std::int64_t y = 0;; ++y) {
    retireAbove(y);
    if (active.size() < 2) {
      if (next == edges.size()) return;
      y = std::max(y, edges[next].firstRow);
      retireAbove(y);
    }
    for (; next < edges.size() && edges[next].firstRow <= y; ++next) {
      active.push_back(edges[next]);
    }
    if (active.size() >= 2) fillRow(grafika, pero, sleep, y, active, xs);
    if (y == kLastRow) return;
  }
}

void drawOutline(Surface& grafika, const Pen& pero, const std::vector<hrana>& hrany) {
  for (const hrana& e : hrany) {
    // A NaN coordinate names no point, so that edge has no line to draw.
    if (std::isnan(e.x1) || std::isnan(e.y1) || std::isnan(e.x2) || std::isnan(e.y2)) continue;
    grafika.DrawLine(pero, truncateToInt(e.x1), truncateToInt(e.y1), truncateToInt(e.x2),
                     truncateToInt(e.y2));
  }
}

}  // namespace

void scanFill(Surface& grafika, const Pen& pero, std::vector<hrana>& hrany, const Pause& sleep,
              const Diagnostics& diagnostics) {
  grafika.Clear(Color::White);
  if (!loadEdges(hrany, diagnostics)) return;
  for (hrana& e : hrany) shorten(e);
  fillRows(grafika, pero, sleep, scanEdges(hrany));
  drawOutline(grafika, pero, hrany);
}

}  // namespace Scanfill
