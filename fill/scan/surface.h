#pragma once

#include <cstdint>
#include <functional>

namespace Scanfill {

class RunFollower;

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

// Where a fill run draws. Each call's effect must reach the screen by the end of the run's next
// sleep or keep-alive call at the latest: a surface on a window may keep what is drawn and
// show it when the window next handles its events, which the run lets it do then. Coordinates
// are pixels of the drawing area, origin at its top-left corner, and anything outside the area
// is clipped by the surface.
class Surface {
 public:
  virtual ~Surface() = default;

  // Fills the whole drawing area with one colour.
  virtual void Clear(Color color) = 0;

  // Draws a straight line including both endpoints. Any int coordinates are allowed.
  virtual void DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) = 0;

  // Whoever follows a run on this surface, if anyone: the run tells it what it does as it goes.
  virtual RunFollower* Follower() { return nullptr; }

  // The last row whose calls the surface needs: the run scans no row after it, and so makes no
  // call for one, nor any pause. Every row, on a surface that shows the run as it goes and keeps
  // its pace; a picture in memory that nobody follows needs none below its own.
  virtual std::int64_t LastRowNeeded() const { return INT32_MAX; }
};

// Holds the calling thread for the given number of milliseconds, handling the window's events
// meanwhile where there is a window. What a caller may count on:
// - on the desktop, a sleep is never shorter than asked;
// - in a browser, whose timers wake a page late, the sleeps of one run keep to a schedule: the
//   k-th ends no sooner than k lengths after the first began, so what is drawn after it never
//   shows sooner than that, and each lasts at least half its length.
using Sleep = std::function<void(int milliseconds)>;

}  // namespace Scanfill
