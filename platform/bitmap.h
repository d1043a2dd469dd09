#pragma once

#include <cstdint>
#include <vector>

#include "platform/drawing.h"

namespace System::Drawing {

// A picture kept in memory: Width x Height pixels, row by row from the top, each 32 bits as
// 0xFFRRGGBB. Every port shows it as it is, so what it holds is exactly what appears on screen.
//
// Which pixels a line covers: one at every whole position along its longer axis (x when
// |dx| >= |dy|) from one end to the other, and across that axis the pixel whose centre is
// nearest the ideal line, where a position exactly half-way between two pixels goes to the
// larger coordinate. Both ends are thus always covered, a line is the same whichever way it is
// drawn, and the arithmetic is exact for any int endpoints.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(Size size, Color background);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Color GetPixel(int x, int y) const;
  // The pixels, Width() to a row.
  const std::uint32_t* Pixels() const { return pixels_.data(); }

  // Makes the bitmap `size` large. Pixels inside both the old and the new size keep their
  // colour; new ones take `background`.
  void Resize(Size size, Color background);

  void Clear(Color color);

  // Sets the pixels of the line from (x1, y1) to (x2, y2) that lie inside the bitmap, and
  // returns the smallest rectangle holding them (empty when there are none).
  Rectangle DrawLine(Color color, int x1, int y1, int x2, int y2);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace System::Drawing
