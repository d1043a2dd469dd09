#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <filesystem>
#include <string>

#include "fill/scan_fill.h"
#include "platform/qt/widgets.h"
#include "tests/call_log.h"
#include "tests/temp_dir.h"
#include "tests/widget_pixels.h"
#include "window/form1.h"

namespace Scanfill {
namespace {

using System::Windows::Forms::Control;
using System::Windows::Forms::NativeWidget;
using System::Windows::Forms::PictureBox;

const char* const kTriangle = "100 200 150 50\n200 200 150 50\n";
const char* const kRectangle = "50 200 50 50\n150 200 150 50\n";

// The program's window, shown, in a fresh working directory.
class Form1Test : public testing::Test {
 protected:
  Form1Test() {
    NativeWidget(form_).show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&NativeWidget(form_)));
  }

  Control* control(const std::string& name) {
    for (int i = 0; i < form_.Controls().Count(); ++i) {
      if (form_.Controls()[i]->Name() == name) return form_.Controls()[i];
    }
    ADD_FAILURE() << "no control named " << name;
    return nullptr;
  }
  QPushButton& button() { return dynamic_cast<QPushButton&>(NativeWidget(*control("button1"))); }
  PictureBox& pictureBox() { return dynamic_cast<PictureBox&>(*control("pictureBox1")); }
  // What the drawing area shows once the window has handled its events.
  QImage shown() {
    QCoreApplication::processEvents();
    return shownPicture(NativeWidget(pictureBox()));
  }

  // The lines a run on the current data file draws, as the fill's own recording surface has it.
  std::vector<Segment> expectedLines() {
    CallLog log;
    std::vector<hrana> hrany;
    scanFill(log, Pen(Color::Red), hrany, log.pause());
    return segmentsIn(log.calls());
  }

  TempDir dir_;
  Form1 form_;
};

struct ControlLayout {
  const char* name;
  QRect geometry;
  int tabIndex;
  bool tabStop;
};

// In the order the controls were added to the form.
const ControlLayout kControls[] = {
    {"button1", QRect(672, 48, 104, 32), 1, true},
    {"pictureBox1", QRect(16, 16, 648, 392), 0, false},
};

TEST_F(Form1Test, LayoutTable) {
  EXPECT_EQ(form_.Name(), "Form1");
  EXPECT_EQ(form_.Text(), "Form1");
  EXPECT_EQ(NativeWidget(form_).windowTitle(), "Form1");
  EXPECT_EQ(form_.ClientSize(), System::Drawing::Size(840, 446));
  EXPECT_EQ(NativeWidget(form_).size(), QSize(840, 446));
  EXPECT_EQ(form_.AutoScaleBaseSize(), System::Drawing::Size(5, 13));
  ASSERT_EQ(form_.Controls().Count(), 2);
  for (int i = 0; i < 2; ++i) {
    const ControlLayout& expected = kControls[i];
    SCOPED_TRACE(expected.name);
    Control* c = form_.Controls()[i];
    EXPECT_EQ(c->Name(), expected.name);
    const QRect& g = expected.geometry;
    EXPECT_EQ(c->Location(), System::Drawing::Point(g.x(), g.y()));
    EXPECT_EQ(c->Size(), System::Drawing::Size(g.width(), g.height()));
    EXPECT_EQ(NativeWidget(*c).geometry(), expected.geometry);
    EXPECT_EQ(NativeWidget(*c).parentWidget(), &NativeWidget(form_));
    EXPECT_TRUE(NativeWidget(*c).isVisible());
    EXPECT_EQ(c->TabIndex(), expected.tabIndex);
    EXPECT_EQ(c->TabStop(), expected.tabStop);
  }
  EXPECT_EQ(button().text(), "button1");
  EXPECT_EQ(dynamic_cast<Control&>(*control("button1")).Text(), "button1");
}

TEST_F(Form1Test, TabNeverFocusesTheDrawingArea) {
  NativeWidget(form_).activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&NativeWidget(form_)));
  EXPECT_EQ(QApplication::focusWidget(), &button());
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &button());
  }
  EXPECT_FALSE(NativeWidget(pictureBox()).focusPolicy() & Qt::TabFocus);
}

TEST_F(Form1Test, TheAreaIsBlankBeforeTheFirstClick) {
  dir_.write("data.txt", kTriangle);
  QCoreApplication::processEvents();
  const QImage picture = shown();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) ASSERT_FALSE(isRed(picture, x, y)) << x << "," << y;
  }
  EXPECT_FALSE(isWhite(picture, 150, 100));  // Still the background colour.
}

// The triangle, worked out by hand: after shortening its edges run from (100.33, 199) and
// (199.67, 199) up to (150, 50). Row 50 meets both at 150 only, so it holds no span; rows 51 to
// 199 hold one span each; the outline runs (100, 199)-(150, 50) and (199, 199)-(150, 50), and
// the base at row 200 is never drawn.
TEST_F(Form1Test, ClickFillsTheTriangle) {
  dir_.write("data.txt", kTriangle);
  const std::vector<Segment> lines = expectedLines();
  QTest::mouseClick(&button(), Qt::LeftButton);
  const QImage picture = shown();

  EXPECT_TRUE(showsLines(picture, lines, false));
  EXPECT_EQ(lines.size(), 149u + 2u);
  for (int x = 0; x < picture.width(); ++x) {
    EXPECT_EQ(isRed(picture, x, 50), x == 150) << x;  // Only where the outline ends.
    EXPECT_TRUE(isWhite(picture, x, 200)) << x;
  }
  // Spans worked out by hand, and pixels just beyond them that no outline comes near.
  struct Span {
    int row, left, right;
    std::vector<int> whiteBeyond;
  };
  const Span spans[] = {{51, 149, 150, {148}}, {100, 133, 166, {132}}, {199, 100, 199, {99, 200}}};
  for (const Span& span : spans) {
    SCOPED_TRACE(span.row);
    for (int x = span.left; x <= span.right; ++x) EXPECT_TRUE(isRed(picture, x, span.row)) << x;
    for (int x : span.whiteBeyond) EXPECT_TRUE(isWhite(picture, x, span.row)) << x;
  }
}

TEST_F(Form1Test, SecondClickStartsWhiteAndAMissingFileLeavesItWhite) {
  dir_.write("data.txt", kTriangle);
  QTest::mouseClick(&button(), Qt::LeftButton);
  ASSERT_TRUE(isRed(shown(), 150, 100));
  std::filesystem::remove(dir_.path() / "data.txt");

  testing::internal::CaptureStderr();
  QTest::mouseClick(&button(), Qt::LeftButton);
  const std::string errors = testing::internal::GetCapturedStderr();

  EXPECT_TRUE(allWhite(shown()));
  const std::u8string folder = std::filesystem::current_path().u8string();
  EXPECT_EQ(errors, "scanfill: cannot open data.txt in " +
                        std::string(folder.begin(), folder.end()) +
                        ": No such file or directory\n");
}

// Closing the window during a run ends the run at once: from the close on nothing more is
// drawn, not even the outline, and the run returns long before its pauses alone would end.
TEST_F(Form1Test, ClosingDuringARunEndsItAtOnce) {
  dir_.write("data.txt", kTriangle);
  System::Drawing::Bitmap atClose;
  QTimer::singleShot(300, [&] {
    atClose = pictureBox().Picture();
    NativeWidget(form_).close();
  });
  const auto start = std::chrono::steady_clock::now();
  QTest::mouseClick(&button(), Qt::LeftButton);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1490));
  EXPECT_TRUE(form_.IsClosed());
  ASSERT_EQ(atClose.GetPixel(150, 51), Color::Red) << "the run had not begun when closed";
  EXPECT_NE(atClose.GetPixel(150, 199), Color::Red) << "the run was over when closed";
  const System::Drawing::Bitmap& after = pictureBox().Picture();
  for (int y = 0; y < after.Height(); ++y) {
    for (int x = 0; x < after.Width(); ++x) {
      ASSERT_EQ(after.GetPixel(x, y), atClose.GetPixel(x, y)) << x << "," << y;
    }
  }
}

// A click that comes while a run holds the thread waits until the run is over; then it starts
// one more complete run. The data file changes during the first run, so the picture tells the
// runs apart: only the rectangle may be left, with no trace of the triangle around it. The
// click comes either as the user's input, through the window, or from the program itself.
class ClickDuringARun : public Form1Test, public testing::WithParamInterface<bool> {};

TEST_P(ClickDuringARun, StartsAnotherCompleteRunAfterwards) {
  const bool throughTheWindow = GetParam();
  dir_.write("data.txt", kTriangle);
  QPushButton* target = &button();
  QWindow* window = NativeWidget(form_).windowHandle();
  QTimer::singleShot(300, [&] {
    dir_.write("data.txt", kRectangle);
    if (throughTheWindow) {
      QTest::mouseClick(window, Qt::LeftButton, {},
                        target->mapTo(&NativeWidget(form_), QPoint(5, 5)));
    } else {
      target->click();
    }
  });
  QTest::mouseClick(&button(), Qt::LeftButton);
  ASSERT_EQ(pictureBox().Picture().GetPixel(190, 199), Color::Red)
      << "the triangle's run did not finish first";

  QCoreApplication::sendPostedEvents();
  const QImage picture = shown();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const bool inside = x >= 50 && x <= 150 && y >= 50 && y <= 199;
      ASSERT_EQ(isRed(picture, x, y), inside) << x << "," << y;
      ASSERT_EQ(isWhite(picture, x, y), !inside) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickDuringARun, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "ThroughTheWindow" : "FromTheProgram";
                         });

}  // namespace
}  // namespace Scanfill
