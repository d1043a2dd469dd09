#include "tests/baseline_fill.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>

#include "fill/read/load_edges.h"

namespace Scanfill {
namespace {

// Truncation toward zero, saturating at the int range. Written apart from the core's own
// helper so that the two routes share nothing but the edge reader. NaN is never drawn; were it
// asked for, std::clamp would hand it back unchanged, so it is answered before the conversion.
int toPixel(double value) {
  if (std::isnan(value)) return INT_MIN;
  const double clamped =
      std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
  return static_cast<int>(std::trunc(clamped));
}

}  // namespace

void baselineFill(Surface& grafika, const Pen& pero, std::vector<hrana>& hrany,
                  const Sleep& sleep) {
  baselineFillUpTo(grafika, pero, hrany, sleep, INT_MAX);
}

void baselineFillUpTo(Surface& grafika, const Pen& pero, std::vector<hrana>& hrany,
                      const Sleep& sleep, std::int64_t lastRow) {
  for (hrana& e : hrany) {
    e.y1 = e.y1 - 1.0;
    e.x1 = ((e.k * e.y1) - (e.k * e.y2)) + e.x2;
  }
  double limit = 0.0;
  for (const hrana& e : hrany) {
    if (limit < e.y1) limit = e.y1;
  }
  std::set<double> xs;
  for (std::int64_t y = 0; y <= lastRow && y <= INT_MAX && static_cast<double>(y) <= limit; ++y) {
    const double row = static_cast<double>(y);
    for (const hrana& e : hrany) {
      if (e.y2 <= row && row <= e.y1) {
        const double x = ((e.k * row) - (e.k * e.y1)) + e.x1;
        if (!std::isnan(x)) xs.insert(x);
      }
    }
    while (xs.size() >= 2) {
      const int start = toPixel(*xs.begin());
      xs.erase(xs.begin());
      const int end = toPixel(*xs.begin());
      xs.erase(xs.begin());
      grafika.DrawLine(pero, start, static_cast<int>(y), end, static_cast<int>(y));
      sleep(10);
    }
    xs.clear();
  }
  for (const hrana& e : hrany) {
    if (std::isnan(e.x1) || std::isnan(e.y1) || std::isnan(e.x2) || std::isnan(e.y2)) continue;
    grafika.DrawLine(pero, toPixel(e.x1), toPixel(e.y1), toPixel(e.x2), toPixel(e.y2));
  }
}

void baselineScanFill(Surface& grafika, const Pen& pero, std::vector<hrana>& hrany,
                      const Sleep& sleep) {
  grafika.Clear(Color::White);
  if (!loadEdges(hrany)) return;
  baselineFill(grafika, pero, hrany, sleep);
}

}  // namespace Scanfill
