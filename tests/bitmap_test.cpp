#include "platform/bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace System::Drawing {
namespace {

using Pixels = std::set<std::pair<int, int>>;

const Color kBlue{0, 0, 255};

Pixels redPixels(const Bitmap& bitmap) {
  Pixels red;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.GetPixel(x, y) == Color::Red) red.insert({x, y});
    }
  }
  return red;
}

std::string describe(const Pixels& pixels) {
  std::string text;
  for (const auto& [x, y] : pixels) text += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  return text;
}

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  Pixels expected;  // On an 8 x 6 bitmap.
};

// Worked out by hand. Along the longer axis every position gets a pixel; across it, the
// nearest one, and a position exactly half-way goes to the larger coordinate.
const LineCase kLines[] = {
    {"shallow, half-way at x 1", 0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
    {"the same drawn backwards", 2, 1, 0, 0, {{0, 0}, {1, 1}, {2, 1}}},
    {"rising, half-way at x 1", 0, 1, 2, 0, {{0, 1}, {1, 1}, {2, 0}}},
    {"slope 1/4", 0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
    {"steep, slope 3", 0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
    {"steep backwards", 1, 3, 0, 0, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
    {"single point", 3, 2, 3, 2, {{3, 2}}},
    {"horizontal leftwards", 5, 4, 1, 4, {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}}},
    {"vertical", 6, 0, 6, 3, {{6, 0}, {6, 1}, {6, 2}, {6, 3}}},
    {"diagonal", 0, 5, 5, 0, {{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}}},
    {"across the whole row and beyond",
     -3,
     2,
     10,
     2,
     {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}},
    // From (-2, -1): at x = -1 the line is half-way between rows -1 and 0.
    {"entering at the corner", -2, -1, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
    {"outside", 9, 0, 20, 5, {}},
    {"whole int range, horizontal",
     INT_MIN,
     0,
     INT_MAX,
     0,
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}},
    {"whole int range, diagonal",
     INT_MIN,
     INT_MIN,
     INT_MAX,
     INT_MAX,
     {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
    // y = -x - 1 passes just outside the corner.
    {"whole int range, other diagonal", INT_MIN, INT_MAX, INT_MAX, INT_MIN, {}},
};

TEST(Bitmap, LinesCoverThePixelsTheRuleGives) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(c.name);
    Bitmap bitmap(Size(8, 6), Color::White);
    const Rectangle changed = bitmap.DrawLine(Color::Red, c.x1, c.y1, c.x2, c.y2);
    const Pixels red = redPixels(bitmap);
    EXPECT_EQ(red, c.expected) << describe(red);
    if (c.expected.empty()) {
      EXPECT_TRUE(changed.IsEmpty());
      continue;
    }
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const auto& [x, y] : c.expected) {
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
    EXPECT_EQ(changed, Rectangle(left, top, right - left + 1, bottom - top + 1));
  }
}

// The rule as an inequality, pixel by pixel: along x (|dx| >= |dy|, ends ordered so dx > 0),
// pixel (x, y) is on the line when x lies between the ends and y - ideal(x) is in (-1/2, 1/2],
// i.e. 2 (y - y1) dx - 2 (x - x1) dy is in (-dx, dx]; along y the same with the axes swapped.
bool onLine(long long x1, long long y1, long long x2, long long y2, long long x, long long y) {
  using Wide = __int128;
  const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  if (!xMajor) {
    std::swap(x1, y1), std::swap(x2, y2), std::swap(x, y);
  }
  if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
  if (x < x1 || x > x2) return false;
  const Wide dx = x2 - x1;
  if (dx == 0) return y == y1;
  const Wide offset = Wide{2} * (y - y1) * dx - Wide{2} * (x - x1) * (y2 - y1);
  return offset > -dx && offset <= dx;
}

TEST(Bitmap, LinesAgreeWithTheRuleWorkedOutPixelByPixel) {
  std::mt19937 random(7);
  // Short lines near the bitmap, and long ones from anywhere in the int range.
  std::uniform_int_distribution<int> near(-8, 24);
  std::uniform_int_distribution<int> anywhere(INT_MIN, INT_MAX);
  for (int i = 0; i < 4000; ++i) {
    auto& pick = i % 2 == 0 ? near : anywhere;
    const int x1 = pick(random), y1 = pick(random), x2 = pick(random), y2 = pick(random);
    Bitmap bitmap(Size(17, 12), Color::White);
    const Rectangle changed = bitmap.DrawLine(Color::Red, x1, y1, x2, y2);
    Pixels expected;
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 17; ++x) {
        if (onLine(x1, y1, x2, y2, x, y)) expected.insert({x, y});
      }
    }
    ASSERT_EQ(redPixels(bitmap), expected)
        << "(" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ")";
    ASSERT_EQ(changed.IsEmpty(), expected.empty());
  }
}

TEST(Bitmap, ClearAndResize) {
  Bitmap bitmap(Size(4, 3), kBlue);
  EXPECT_EQ(bitmap.GetPixel(3, 2), kBlue);
  bitmap.Clear(Color::White);
  bitmap.DrawLine(Color::Red, 0, 0, 3, 0);
  // Growing keeps what is there and fills the new part; shrinking cuts it off.
  bitmap.Resize(Size(6, 4), kBlue);
  ASSERT_EQ(bitmap.Width(), 6);
  ASSERT_EQ(bitmap.Height(), 4);
  EXPECT_EQ(bitmap.GetPixel(3, 0), Color::Red);
  EXPECT_EQ(bitmap.GetPixel(1, 2), Color::White);
  EXPECT_EQ(bitmap.GetPixel(4, 0), kBlue);
  EXPECT_EQ(bitmap.GetPixel(0, 3), kBlue);
  bitmap.Resize(Size(2, 1), kBlue);
  EXPECT_EQ(redPixels(bitmap), (Pixels{{0, 0}, {1, 0}}));
  // The pixels are 0xFFRRGGBB, as both ports show them.
  EXPECT_EQ(bitmap.Pixels()[0], 0xFFFF0000u);
  bitmap.Resize(Size(0, 0), kBlue);
  EXPECT_TRUE(bitmap.DrawLine(Color::Red, 0, 0, 5, 5).IsEmpty());
}

}  // namespace
}  // namespace System::Drawing
