#pragma once

#include "fill/scan/surface.h"

namespace Scanfill {

// A surface that draws nothing, so that a measurement sees only the fill's own work. The calls
// are counted, which keeps the compiler from dropping them and lets a caller check the result.
class NullSurface : public Surface {
 public:
  void Clear(Color) override { ++clears; }
  void DrawLine(const Pen&, int, int, int, int) override { ++lines; }

  long clears = 0;
  long lines = 0;
};

// A sleep that returns at once.
inline void skipSleep(int) {}

}  // namespace Scanfill
