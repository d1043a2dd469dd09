#include <gtest/gtest.h>

#include <QTest>
#include <climits>
#include <vector>

#include "platform/form.h"
#include "platform/graphics.h"
#include "platform/picture_box.h"
#include "tests/widget_pixels.h"

namespace Scanfill {
namespace {

using System::Windows::Forms::Form;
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
    form_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form_));
    grafika_ = box_->CreateGraphics();
  }

  Form form_;
  PictureBox* box_;
  std::unique_ptr<System::Drawing::Graphics> grafika_;
  const Pen pero_{Color::Red};
};

TEST_F(GraphicsTest, ClearFillsTheWholeAreaAtOnce) {
  grafika_->DrawLine(pero_, 0, 0, kWidth - 1, kHeight - 1);
  grafika_->Clear(Color::White);
  EXPECT_TRUE(allWhite(shownPicture(*box_)));
  grafika_->Clear(Color::Red);
  const QImage shown = shownPicture(*box_);
  EXPECT_TRUE(isRed(shown, 0, 0));
  EXPECT_TRUE(isRed(shown, kWidth - 1, kHeight - 1));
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
    // Read from the screen straight away: the line must be there without any event handling.
    EXPECT_TRUE(showsLines(shownPicture(*box_), {s}, true));
  }
}

// Worked out by hand for lines that reach far outside the area.
TEST_F(GraphicsTest, HugeLinesShowTheirVisiblePart) {
  grafika_->Clear(Color::White);
  grafika_->DrawLine(pero_, INT_MIN, 5, INT_MAX, 5);
  grafika_->DrawLine(pero_, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  grafika_->DrawLine(pero_, INT_MIN, INT_MAX, INT_MAX, INT_MIN);
  const QImage shown = shownPicture(*box_);
  for (int x = 0; x < kWidth; ++x) {
    EXPECT_TRUE(isRed(shown, x, 5)) << x;
    if (x < kHeight) {
      EXPECT_TRUE(isRed(shown, x, x)) << x;
    }
  }
  int red = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) red += isRed(shown, x, y) ? 1 : 0;
  }
  EXPECT_EQ(red, kWidth + kHeight - 1);  // The row and the diagonal share (5, 5).
}

TEST_F(GraphicsTest, UncoveringRepaintsFromTheKeptPicture) {
  grafika_->Clear(Color::White);
  grafika_->DrawLine(pero_, 4, 6, 30, 6);
  const QImage repainted = repaintedPicture(*box_);
  EXPECT_TRUE(showsLines(repainted, {{4, 6, 30, 6}}, true));
}

TEST_F(GraphicsTest, DrawingOutlivingItsBoxDoesNothing) {
  delete box_;
  const QImage before = shownPicture(form_);
  grafika_->Clear(Color::Red);
  grafika_->DrawLine(pero_, 0, 0, 10, 10);
  EXPECT_EQ(shownPicture(form_), before);
}

}  // namespace
}  // namespace Scanfill
