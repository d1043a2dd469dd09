#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <climits>
#include <vector>

#include "platform/form.h"
#include "platform/graphics.h"
#include "platform/picture_box.h"
#include "platform/qt/widgets.h"
#include "tests/widget_pixels.h"

namespace Scanfill {
namespace {

using System::Windows::Forms::Form;
using System::Windows::Forms::NativeWidget;
using System::Windows::Forms::PictureBox;

constexpr int kWidth = 40;
constexpr int kHeight = 30;

// A small picture box shown in a form, and its drawing surface.
class GraphicsTest : public testing::Test {
 protected:
  GraphicsTest() : box_(new PictureBox()) {
    box_->Location(System::Drawing::Point(5, 5));
    box_->Size(System::Drawing::Size(kWidth, kHeight));
    form_.ClientSize(System::Drawing::Size(kWidth + 10, kHeight + 10));
    form_.Controls().Add(box_);
    NativeWidget(form_).show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&NativeWidget(form_)));
    grafika_ = box_->CreateGraphics();
  }

  // What the box shows once the window has handled its events, as it does in every pause.
  QImage shown() {
    QCoreApplication::processEvents();
    return shownPicture(NativeWidget(*box_));
  }

  Form form_;
  PictureBox* box_;
  std::unique_ptr<System::Drawing::Graphics> grafika_;
  const Pen pero_{Color::Red};
};

TEST_F(GraphicsTest, ClearFillsTheWholeArea) {
  grafika_->DrawLine(pero_, 0, 0, kWidth - 1, kHeight - 1);
  grafika_->Clear(Color::White);
  EXPECT_TRUE(allWhite(shown()));
  grafika_->Clear(Color::Red);
  const QImage picture = shown();
  EXPECT_TRUE(isRed(picture, 0, 0));
  EXPECT_TRUE(isRed(picture, kWidth - 1, kHeight - 1));
}

struct LineCase {
  const char* name;
  Segment line;
};

// Lines of every direction and length, inside the area, across its edges and far beyond them.
// A line through (0, 10) with slope 1/3 never passes through a pixel row's boundary half-way,
// so no rounding rule can hide behind a tie.
const LineCase kLines[] = {
    {"horizontal", {5, 7, 20, 7}},
    {"horizontal drawn leftwards", {20, 9, 5, 9}},
    {"vertical", {3, 2, 3, 25}},
    {"single point", {10, 10, 10, 10}},
    {"diagonal", {2, 3, 22, 23}},
    {"steep", {0, 0, 5, 15}},
    {"shallow", {2, 20, 32, 10}},
    {"ending on the last pixel", {kWidth - 12, kHeight - 1, kWidth - 1, kHeight - 1}},
    {"from left of the area", {-5, 12, 6, 12}},
    {"across a corner", {-10, 20, 20, -10}},
    {"whole int range, horizontal", {INT_MIN, 5, INT_MAX, 5}},
    {"whole int range, vertical", {7, INT_MAX, 7, INT_MIN}},
    {"whole int range, diagonal", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
    {"beyond the bottom", {5, 3, 5, INT_MAX}},
    {"huge, slope 1/3", {-2100000000, -699999990, 2100000000, 700000010}},
    {"huge, slope 3", {-699999980, -2100000000, 700000020, 2100000000}},
    {"huge, nearly horizontal", {INT_MIN, 4, INT_MAX, 7}},
    {"passing outside", {INT_MIN, INT_MAX, INT_MAX, INT_MIN}},
    {"far to the right", {100000, 5, INT_MAX, 5}},
};

TEST_F(GraphicsTest, LinesFollowTheDrawingRules) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(c.name);
    grafika_->Clear(Color::White);
    const Segment& s = c.line;
    grafika_->DrawLine(pero_, s.x1, s.y1, s.x2, s.y2);
    const QImage picture = shown();
    EXPECT_TRUE(showsLines(picture, {s}, true));
    EXPECT_TRUE(showsBitmap(picture, box_->Picture()));
  }
}

// Worked out by hand for lines that reach far outside the area.
TEST_F(GraphicsTest, HugeLinesShowTheirVisiblePart) {
  grafika_->Clear(Color::White);
  grafika_->DrawLine(pero_, INT_MIN, 5, INT_MAX, 5);
  grafika_->DrawLine(pero_, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  grafika_->DrawLine(pero_, INT_MIN, INT_MAX, INT_MAX, INT_MIN);
  const QImage picture = shown();
  for (int x = 0; x < kWidth; ++x) {
    EXPECT_TRUE(isRed(picture, x, 5)) << x;
    if (x < kHeight) {
      EXPECT_TRUE(isRed(picture, x, x)) << x;
    }
  }
  int red = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) red += isRed(picture, x, y) ? 1 : 0;
  }
  EXPECT_EQ(red, kWidth + kHeight - 1);  // The row and the diagonal share (5, 5).
}

TEST_F(GraphicsTest, UncoveringRepaintsFromTheKeptPicture) {
  grafika_->Clear(Color::White);
  grafika_->DrawLine(pero_, 4, 6, 30, 6);
  const QImage repainted = repaintedPicture(NativeWidget(*box_));
  EXPECT_TRUE(showsLines(repainted, {{4, 6, 30, 6}}, true));
}

// The picture is as large as the box; when the box grows, what was drawn stays and the new
// part shows the background colour.
TEST_F(GraphicsTest, PictureFollowsTheBoxSize) {
  grafika_->Clear(Color::White);
  grafika_->DrawLine(pero_, 0, 0, kWidth - 1, 0);
  box_->Size(System::Drawing::Size(kWidth + 4, kHeight));
  const System::Drawing::Bitmap& picture = box_->Picture();
  ASSERT_EQ(picture.Width(), kWidth + 4);
  EXPECT_EQ(picture.GetPixel(kWidth - 1, 0), Color::Red);
  EXPECT_NE(picture.GetPixel(kWidth, 0), Color::White);
  EXPECT_TRUE(showsBitmap(shown(), picture));
}

TEST_F(GraphicsTest, DrawingOutlivingItsBoxDoesNothing) {
  form_.Dispose();
  const QImage before = shownPicture(NativeWidget(form_));
  grafika_->Clear(Color::Red);
  grafika_->DrawLine(pero_, 0, 0, 10, 10);
  QCoreApplication::processEvents();
  EXPECT_EQ(shownPicture(NativeWidget(form_)), before);
}

// A second surface on the box, gone before the box: the first still draws, and once the box
// goes, draws nothing, the second being no longer there to be told.
TEST_F(GraphicsTest, ASurfaceGoneBeforeItsBoxLeavesTheOthersDrawing) {
  box_->CreateGraphics()->Clear(Color::Red);
  grafika_->Clear(Color::White);
  EXPECT_TRUE(allWhite(shown()));
  form_.Dispose();
  // The form repaints where the box was first.
  QCoreApplication::processEvents();
  const QImage before = shownPicture(NativeWidget(form_));
  grafika_->Clear(Color::Red);
  QCoreApplication::processEvents();
  EXPECT_EQ(shownPicture(NativeWidget(form_)), before);
}

}  // namespace
}  // namespace Scanfill
