#pragma once

#include <QLineF>
#include <QRectF>
#include <optional>

namespace System::Drawing {

// The part of the line from (x1, y1) to (x2, y2) that lies inside `box` (edges included), or
// nothing when the line misses the box. Any int endpoints are allowed. The result's endpoints
// are the original ones wherever those lie inside the box.
std::optional<QLineF> clipLine(int x1, int y1, int x2, int y2, const QRectF& box);

}  // namespace System::Drawing
