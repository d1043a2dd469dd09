#pragma once

#include <cassert>
#include <climits>
#include <cmath>

namespace Scanfill {

// Turns a coordinate into a pixel position by truncation toward zero. Coordinates read from a
// data file reach +-1.8e308 and infinity, far beyond any surface, so the result saturates at
// the int range instead of overflowing. NaN has no position; callers leave it out, and should
// one slip through, it fails every comparison below and comes out as INT_MIN rather than as an
// undefined conversion.
inline int truncateToInt(double value) {
  assert(!std::isnan(value));
  constexpr double kTwoTo31 = 2147483648.0;
  if (value >= kTwoTo31) return INT_MAX;
  // -2147483649 itself is exact in a double; everything above it truncates into the range.
  if (value > -kTwoTo31 - 1.0) return static_cast<int>(value);
  return INT_MIN;
}

}  // namespace Scanfill
