#include "platform/line_clip.h"

#include <array>

namespace System::Drawing {

// Liang-Barsky: the line is x1 + t * dx, y1 + t * dy for t in [0, 1], and each side of the box
// cuts a piece off that range. Endpoints span the whole int range, so dx and dy reach 2^32;
// doubles hold them and the endpoints exactly, and a cut point is off by less than 1e-6 pixel.
std::optional<QLineF> clipLine(int x1, int y1, int x2, int y2, const QRectF& box) {
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  // For each side: the line moves by p towards the outside of that side per unit of t, and
  // starts q inside it.
  const std::array<std::array<double, 2>, 4> sides{{
      {-dx, x1 - box.left()},
      {dx, box.right() - x1},
      {-dy, y1 - box.top()},
      {dy, box.bottom() - y1},
  }};
  double t0 = 0.0;
  double t1 = 1.0;
  for (const auto& [p, q] : sides) {
    if (p == 0.0) {
      if (q < 0.0) return std::nullopt;  // Parallel to this side and outside it.
      continue;
    }
    const double t = q / p;
    if (p < 0.0) {
      if (t > t1) return std::nullopt;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return std::nullopt;
      if (t < t1) t1 = t;
    }
  }
  // With t0 = 0 and t1 = 1 these are exactly the original endpoints.
  return QLineF(x1 + t0 * dx, y1 + t0 * dy, x1 + t1 * dx, y1 + t1 * dy);
}

}  // namespace System::Drawing
