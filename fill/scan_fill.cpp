#include "fill/scan_fill.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "fill/load_edges.h"
#include "fill/scan_edges.h"
#include "fill/truncate.h"

namespace Scanfill {
namespace {

constexpr int kPauseAfterSpan = 10;  // Milliseconds.

// Moves the first endpoint one row up along the edge's own line; k stays as it was.
void shorten(hrana& e) {
  e.y1 = e.y1 - 1.0;
  e.x1 = ((e.k * e.y1) - (e.k * e.y2)) + e.x2;
}

// Draws one row: its distinct intersections in ascending order, paired from the left, a span
// per pair and a pause after each. A value left over at the right end is dropped. Returns the
// distinct intersections.
const std::vector<double>& fillRow(Surface& grafika, const Pen& pero, const Pause& sleep,
                                   std::int64_t y, const std::vector<ScanEdge>& active,
                                   std::vector<double>& xs) {
  xs.clear();
  for (const ScanEdge& e : active) xs.push_back(e.xAt(y));
  assert(std::none_of(xs.begin(), xs.end(), [](double x) { return std::isnan(x); }));
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  const int row = static_cast<int>(y);
  for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
    grafika.DrawLine(pero, truncateToInt(xs[i]), row, truncateToInt(xs[i + 1]), row);
    sleep(kPauseAfterSpan);
  }
  return xs;
}

bool allMeetAt(const std::vector<ScanEdge>& active, std::int64_t y, double x) {
  return std::all_of(active.begin(), active.end(),
                     [&](const ScanEdge& e) { return e.xAt(y) == x; });
}

// All active edges meet row y at the same x, so the row has no span. Returns the last row
// before `limit` up to which they all still do. Each edge's computed x moves monotonically
// with the row, since every rounding step is monotone; so the rows where one edge meets x form
// one stretch, and so do the rows where all of them do, which bisection finds.
std::int64_t lastRowAllMeetAt(const std::vector<ScanEdge>& active, std::int64_t y,
                              std::int64_t limit, double x) {
  std::int64_t low = y;
  std::int64_t high = limit - 1;
  while (low < high) {
    const std::int64_t middle = low + (high - low + 1) / 2;
    if (allMeetAt(active, middle, x)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

// Scans the rows top down. A span needs two distinct intersections, so the scan jumps over rows
// crossed by fewer than two edges, and over stretches where all edges crossing meet at one
// point: its work grows with the edges and spans, not with the height.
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
    if (active.size() >= 2 && fillRow(grafika, pero, sleep, y, active, xs).size() == 1) {
      // The stretch ends at the latest where an edge joins or leaves.
      std::int64_t limit = next < edges.size() ? edges[next].firstRow : kLastRow + 1;
      for (const ScanEdge& e : active) limit = std::min(limit, e.lastRow + 1);
      if (y + 1 < limit && allMeetAt(active, y + 1, xs.front())) {
        y = lastRowAllMeetAt(active, y + 1, limit, xs.front());
      }
    }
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
  if (loadEdges(hrany, diagnostics)) fillEdges(grafika, pero, hrany, sleep);
}

void fillEdges(Surface& grafika, const Pen& pero, std::vector<hrana>& hrany, const Pause& sleep) {
  for (hrana& e : hrany) shorten(e);
  fillRows(grafika, pero, sleep, scanEdges(hrany));
  drawOutline(grafika, pero, hrany);
}

}  // namespace Scanfill
