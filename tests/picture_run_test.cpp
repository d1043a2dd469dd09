#include "cli/picture_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fill/read/load_edges.h"
#include "tests/baseline_fill.h"
#include "tests/temp_dir.h"
#include "window/drawing_area.h"

namespace Scanfill {
namespace {

// The baseline's calls drawn into a picture of the drawing area's size, every row it scans
// clipped by the picture as a picture box clips it.
class BaselinePicture final : public Surface {
 public:
  BaselinePicture() : picture(kDrawingAreaSize, Color::White) {}
  void Clear(Color color) override { picture.Clear(color); }
  void DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) override {
    picture.DrawLine(pen.color, x1, y1, x2, y2);
  }

  System::Drawing::Bitmap picture;
};

bool samePixels(const System::Drawing::Bitmap& a, const System::Drawing::Bitmap& b) {
  const std::size_t count = static_cast<std::size_t>(a.Width()) * a.Height();
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::equal(a.Pixels(), a.Pixels() + count, b.Pixels());
}

// The baseline's picture of `data`, scanning its rows up to `lastRow`.
System::Drawing::Bitmap baselinePicture(std::int64_t lastRow) {
  BaselinePicture surface;
  std::vector<hrana> hrany;
  loadEdges(hrany);
  surface.Clear(Color::White);
  baselineFillUpTo(
      surface, Pen(Color::Red), hrany, [](int) {}, lastRow);
  return surface.picture;
}

// A picture leaves out the rows below the drawing area, which show nothing: it is the same,
// pixel for pixel, as the baseline's, which scans every row. The polygons reach below the area,
// cross its bottom edge on a slant and end far below it with an outline edge that comes back up
// into it.
TEST(PictureRun, RowsBelowTheAreaChangeNoPixel) {
  const char* const cases[] = {
      "0 5000 300 0\n600 5000 300 0\n",
      "10 3000 640 100\n640 100 500 20\n500 20 10 3000\n",
      "-50 900 300 380\n700 900 300 380\n",
  };
  for (const char* data : cases) {
    SCOPED_TRACE(data);
    TempDir dir;
    dir.write("data.txt", data);
    bool opened = false;
    const System::Drawing::Bitmap picture = *pictureRun("data.txt", {}, opened);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(samePixels(picture, baselinePicture(INT32_MAX)));
  }
}

// Two edges 2^31 rows tall ask for a span on every row down to row 2147483647; the picture scans
// the area's 392 rows alone, and is the baseline's picture of those rows with the outline.
TEST(PictureRun, AFileOfBillionsOfRowsCostsThePicturesRows) {
  TempDir dir;
  dir.write("data.txt", "0 2147483648 300 0\n600 2147483648 300 0\n");
  bool opened = false;
  const System::Drawing::Bitmap picture = *pictureRun("data.txt", {}, opened);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(samePixels(picture, baselinePicture(kDrawingAreaSize.Height - 1)));
  // Within the area the polygon is a sliver: on row 391 the edges meet it at 300 -+ 300 * 391 /
  // 2^31, about 299.99995 and 300.00005, so the span is drawn from 299 to 300; its apex (300, 0)
  // is the outline's.
  EXPECT_EQ(picture.GetPixel(299, 391), Color::Red);
  EXPECT_EQ(picture.GetPixel(300, 391), Color::Red);
  EXPECT_EQ(picture.GetPixel(301, 391), Color::White);
  EXPECT_EQ(picture.GetPixel(298, 391), Color::White);
  EXPECT_EQ(picture.GetPixel(300, 0), Color::Red);
}

}  // namespace
}  // namespace Scanfill
