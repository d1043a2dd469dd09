#pragma once

#include <algorithm>

#include "fill/scan/surface.h"

// The value types of the drawing library. The colour and the pen are the fill's, so what the
// window creates is what the fill draws with.
namespace System::Drawing {

using Scanfill::Color;
using Scanfill::Pen;

struct Point {
  constexpr Point() = default;
  constexpr Point(int x, int y) : X(x), Y(y) {}
  friend bool operator==(const Point&, const Point&) = default;

  int X = 0;
  int Y = 0;
};

struct Size {
  constexpr Size() = default;
  constexpr Size(int width, int height) : Width(width), Height(height) {}
  friend bool operator==(const Size&, const Size&) = default;

  int Width = 0;
  int Height = 0;
};

// A rectangle of whole pixels: X and Y are its top-left pixel, and it holds Width x Height
// pixels from there.
struct Rectangle {
  constexpr Rectangle() = default;
  constexpr Rectangle(int x, int y, int width, int height)
      : X(x), Y(y), Width(width), Height(height) {}
  friend bool operator==(const Rectangle&, const Rectangle&) = default;

  bool IsEmpty() const { return Width <= 0 || Height <= 0; }

  // The smallest rectangle holding both.
  static constexpr Rectangle Union(const Rectangle& a, const Rectangle& b) {
    const int left = std::min(a.X, b.X);
    const int top = std::min(a.Y, b.Y);
    const int right = std::max(a.X + a.Width, b.X + b.Width);
    const int bottom = std::max(a.Y + a.Height, b.Y + b.Height);
    return {left, top, right - left, bottom - top};
  }

  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
};

}  // namespace System::Drawing
