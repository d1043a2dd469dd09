#pragma once

#include <cstdint>
#include <functional>

namespace Scanfill {

// An opaque colour, 8 bits per channel.
struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  static const Color Red;
  static const Color White;

  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color Color::Red{255, 0, 0};
inline constexpr Color Color::White{255, 255, 255};

// What a line is drawn with. Lines are never anti-aliased.
struct Pen {
  explicit Pen(Color color, float width = 1.0f) : color(color), width(width) {}

  Color color;
  float width;
};

// Where a fill run draws. The run relies on each call's effect being visible by the time the
// call returns; coordinates are pixels of the drawing area, origin at its top-left corner, and
// anything outside the area is clipped by the surface.
class Surface {
 public:
  virtual ~Surface() = default;

  // Fills the whole drawing area with one colour.
  virtual void Clear(Color color) = 0;

  // Draws a straight line including both endpoints. Any int coordinates are allowed.
  virtual void DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) = 0;
};

// Holds the calling thread for a pause of the given number of milliseconds. The window keeps a
// run's pauses to a schedule (platform/busy_scope.h): each ends that long after the previous one
// ended, so a pause that woke late is made up in the next one, which may then be shorter.
using Pause = std::function<void(int milliseconds)>;

}  // namespace Scanfill
