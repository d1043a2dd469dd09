#pragma once

#include <vector>

namespace Scanfill {

// One edge of the polygon, in pixels of the drawing area (y grows downwards). For an edge that
// takes part in the fill the first endpoint is the lower one on the screen (y1 > y2).
struct hrana {
  double x1;
  double y1;
  double x2;
  double y2;
  double k;  // Inverse slope: (x1 - x2) / (y1 - y2), the change of x for one step in y.
};

}  // namespace Scanfill
