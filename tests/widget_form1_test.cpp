#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "fill/scan_fill.h"
#include "tests/call_log.h"
#include "tests/temp_dir.h"
#include "tests/widget_pixels.h"
#include "window/form1.h"

namespace Scanfill {
namespace {

using System::Windows::Forms::Control;
using System::Windows::Forms::PictureBox;

const char* const kTriangle = "100 200 150 50\n200 200 150 50\n";
const char* const kRectangle = "50 200 50 50\n150 200 150 50\n";

// The program's window, shown, in a fresh working directory.
class Form1Test : public testing::Test {
 protected:
  Form1Test() {
    form_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form_));
  }

  Control* control(const QString& name) {
    for (int i = 0; i < form_.Controls().Count(); ++i) {
      if (form_.Controls()[i]->Name() == name) return form_.Controls()[i];
    }
    ADD_FAILURE() << "no control named " << name.toStdString();
    return nullptr;
  }
  QPushButton& button() { return dynamic_cast<QPushButton&>(control("button1")->widget()); }
  PictureBox& pictureBox() { return dynamic_cast<PictureBox&>(*control("pictureBox1")); }
  QImage shown() { return shownPicture(pictureBox()); }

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
  EXPECT_EQ(form_.windowTitle(), "Form1");
  EXPECT_EQ(form_.ClientSize(), QSize(840, 446));
  EXPECT_EQ(form_.AutoScaleBaseSize(), QSize(5, 13));
  ASSERT_EQ(form_.Controls().Count(), 2);
  for (int i = 0; i < 2; ++i) {
    const ControlLayout& expected = kControls[i];
    SCOPED_TRACE(expected.name);
    Control* c = form_.Controls()[i];
    EXPECT_EQ(c->Name(), expected.name);
    EXPECT_EQ(c->Location(), expected.geometry.topLeft());
    EXPECT_EQ(c->Size(), expected.geometry.size());
    EXPECT_EQ(c->widget().geometry(), expected.geometry);
    EXPECT_EQ(c->widget().parentWidget(), &form_);
    EXPECT_TRUE(c->widget().isVisible());
    EXPECT_EQ(c->TabIndex(), expected.tabIndex);
    EXPECT_EQ(c->TabStop(), expected.tabStop);
  }
  EXPECT_EQ(button().text(), "button1");
}

TEST_F(Form1Test, TabNeverFocusesTheDrawingArea) {
  form_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  EXPECT_EQ(QApplication::focusWidget(), &button());
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &button());
  }
  EXPECT_FALSE(pictureBox().widget().focusPolicy() & Qt::TabFocus);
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
  EXPECT_EQ(errors.rfind("scanfill: cannot open data.txt", 0), 0u) << errors;
}

// A click that arrives while a run holds the thread waits in the queue; afterwards it starts
// one more complete run. The data file changes during the first run, so the picture tells the
// runs apart: only the rectangle may be left, with no trace of the triangle around it.
TEST_F(Form1Test, ClickDuringARunStartsAnotherCompleteRunAfterwards) {
  dir_.write("data.txt", kTriangle);
  QPushButton* target = &button();
  std::thread user([this, target] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    dir_.write("data.txt", kRectangle);
    QMetaObject::invokeMethod(target, &QAbstractButton::click, Qt::QueuedConnection);
  });
  QTest::mouseClick(&button(), Qt::LeftButton);
  user.join();
  ASSERT_TRUE(isRed(shown(), 190, 199)) << "the triangle's run did not finish first";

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

}  // namespace
}  // namespace Scanfill
