/*
 * Turns widgets into images and checks their pixels, so a test can compare what was drawn with
 * what was asked for. Grabbed pictures are converted to 32-bit ARGB, and segmentsIn supplies the
 * lines that showsLines expects. That check works in both directions: first each red pixel must be
 * explained by a line, then each line must have left its red pixels. Both directions share Axis,
 * which multiplies instead of dividing so that nearness is decided without rounding.
 */
#include "tests/widget_pixels.h"

#include <QScreen>
#include <QWindow>
#include <cstdio>
#include <string>

namespace Scanfill {
namespace {

using Wide = __int128;  // Holds products of two int differences exactly.

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// Rounds toward negative infinity, where C++ division truncates toward zero: -7 / 2 gives -3 with
// remainder -1, so the result is lowered to -4. The divisor must not be zero; a negative one is
// made positive first, so the sign of a alone tells whether to correct.
Wide floorDiv(Wide a, Wide b) {
  if (b < 0) a = -a, b = -b;
  Wide q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

// A line seen along its longer ("major") axis: the ideal minor coordinate at major position m
// is (base + (m - major1) * dMinor) / dMajor.
struct Axis {
  // On a tie, as with an exact diagonal, x is the major axis.
  bool xMajor;
  // dMajor keeps its sign and is negative for a line running left or up, so spans accepts either
  // order of the ends and near compares magnitudes.
  Wide major1, major2, minor1, dMajor, dMinor;

  explicit Axis(const Segment& s) {
    const Wide dx = Wide(s.x2) - s.x1;
    const Wide dy = Wide(s.y2) - s.y1;
    xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    major1 = xMajor ? s.x1 : s.y1;
    major2 = xMajor ? s.x2 : s.y2;
    minor1 = xMajor ? s.y1 : s.x1;
    dMajor = xMajor ? dx : dy;
    dMinor = xMajor ? dy : dx;
  }

  // The major difference is the larger one, so zero here means that both are zero.
  bool point() const { return dMajor == 0; }
  bool spans(Wide m) const { return (m >= major1 && m <= major2) || (m >= major2 && m <= major1); }
  // Ideal minor coordinate at m, times dMajor.
  Wide scaledIdeal(Wide m) const { return minor1 * dMajor + (m - major1) * dMinor; }
  // Whether minor position n is less than one pixel from the ideal line at m.
  bool near(Wide m, Wide n) const {
    // For (0, 0)-(4, 2) at m = 1 the scaled ideal is 2, so n = 0 and n = 1 both differ by 2, under
    // the limit 4. At m = 2 it is 4: n = 1 fits exactly and n = 2, off by 4, is rejected.
    Wide d = n * dMajor - scaledIdeal(m);
    Wide limit = dMajor;
    if (d < 0) d = -d;
    if (limit < 0) limit = -limit;
    return d < limit;
  }
};

bool onLine(const Segment& s, int x, int y) {
  const Axis a(s);
  if (a.point()) return x == s.x1 && y == s.y1;
  const Wide m = a.xMajor ? x : y;
  const Wide n = a.xMajor ? y : x;
  return a.spans(m) && a.near(m, n);
}

std::string describe(const Segment& s) {
  return "(" + std::to_string(s.x1) + ", " + std::to_string(s.y1) + ")-(" + std::to_string(s.x2) +
         ", " + std::to_string(s.y2) + ")";
}

std::string at(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

QImage shownPicture(QWidget& widget) {
  QWidget* window = widget.window();
  const QPoint origin = widget.mapTo(window, QPoint(0, 0));
  return window->screen()
      ->grabWindow(window->winId(), origin.x(), origin.y(), widget.width(), widget.height())
      .toImage()
      .convertToFormat(QImage::Format_ARGB32);
}

QImage repaintedPicture(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Keeps the order of the log and skips entries that don't yield all four numbers.
std::vector<Segment> segmentsIn(const std::vector<std::string>& calls) {
  std::vector<Segment> segments;
  for (const std::string& call : calls) {
    Segment s{};
    if (std::sscanf(call.c_str(), "line %d %d %d %d", &s.x1, &s.y1, &s.x2, &s.y2) == 4) {
      segments.push_back(s);
    }
  }
  return segments;
}

testing::AssertionResult showsLines(const QImage& picture, const std::vector<Segment>& lines,
                                    bool oneWide) {
  const int width = picture.width();
  const int height = picture.height();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const QRgb pixel = picture.pixel(x, y);
      if (pixel != kRed && pixel != kWhite) {
        return testing::AssertionFailure()
               << "pixel " << at(x, y) << " is #" << std::hex << pixel << ", neither red nor white";
      }
      if (pixel != kRed) continue;
      bool belongs = false;
      // Without lines nothing can claim a pixel, so a single red one fails the check.
      for (const Segment& s : lines) belongs = belongs || onLine(s, x, y);
      if (!belongs) return testing::AssertionFailure() << "pixel " << at(x, y) << " is red";
    }
  }
  // Takes Wide so that a position is tested before it is narrowed to int for pixel().
  const auto inside = [&](Wide x, Wide y) { return x >= 0 && y >= 0 && x < width && y < height; };
  for (const Segment& s : lines) {
    for (const auto& [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
      if (inside(x, y) && picture.pixel(x, y) != kRed) {
        return testing::AssertionFailure()
               << "endpoint " << at(x, y) << " of " << describe(s) << " is not red";
      }
    }
    const Axis a(s);
    // A point has no steps to walk, and floorDiv would divide by zero; the endpoint check has
    // covered it.
    if (a.point()) continue;
    const Wide extent = a.xMajor ? width : height;
    // Only steps inside the picture are walked, however long the line: from -5 to 3 in a width of
    // 10, they are 0 to 3. A line wholly beside the picture leaves first above last and the loop
    // empty.
    const Wide first = std::max<Wide>(0, std::min(a.major1, a.major2));
    const Wide last = std::min<Wide>(extent - 1, std::max(a.major1, a.major2));
    for (Wide m = first; m <= last; ++m) {
      // The pixels less than one pixel from the ideal line: its floor and, unless the ideal
      // position is a whole number, the one after.
      const Wide low = floorDiv(a.scaledIdeal(m), a.dMajor);
      const Wide high = a.near(m, low + 1) ? low + 1 : low;
      const auto pixelAt = [&](Wide n) {
        return a.xMajor ? std::pair<Wide, Wide>{m, n} : std::pair<Wide, Wide>{n, m};
      };
      int red = 0;
      bool clipped = false;
      for (Wide n = low; n <= high; ++n) {
        const auto [x, y] = pixelAt(n);
        if (!inside(x, y)) {
          clipped = true;
        } else if (picture.pixel(int(x), int(y)) == kRed) {
          ++red;
        }
      }
      // Both failures below imply that low lies inside the picture, so narrowing its coordinates
      // for the message loses nothing.
      const auto [x, y] = pixelAt(low);
      if (!clipped && red == 0) {
        return testing::AssertionFailure()
               << describe(s) << " has a gap near " << at(int(x), int(y));
      }
      if (oneWide && red > 1) {
        return testing::AssertionFailure()
               << describe(s) << " is more than one pixel wide near " << at(int(x), int(y));
      }
    }
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult showsBitmap(const QImage& picture, const System::Drawing::Bitmap& bitmap) {
  // Equal sizes keep the loop below within both images.
  if (picture.width() != bitmap.Width() || picture.height() != bitmap.Height()) {
    return testing::AssertionFailure()
           << "the picture is " << picture.width() << "x" << picture.height() << ", the bitmap "
           << bitmap.Width() << "x" << bitmap.Height();
  }
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const Color c = bitmap.GetPixel(x, y);
      // qRgb sets alpha to 255, so the picture's pixel must be opaque to match.
      if (picture.pixel(x, y) != qRgb(c.r, c.g, c.b)) {
        return testing::AssertionFailure() << "pixel " << at(x, y) << " differs from the bitmap";
      }
    }
  }
  return testing::AssertionSuccess();
}

// A picture without pixels passes.
testing::AssertionResult allWhite(const QImage& picture) {
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) != kWhite) {
        return testing::AssertionFailure() << "pixel " << at(x, y) << " is not white";
      }
    }
  }
  return testing::AssertionSuccess();
}

// The position must lie inside the picture, as for isWhite.
bool isRed(const QImage& picture, int x, int y) { return picture.pixel(x, y) == kRed; }

bool isWhite(const QImage& picture, int x, int y) { return picture.pixel(x, y) == kWhite; }

}  // namespace Scanfill
