#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "cli/picture_run.h"
#include "fill/scan/scan_fill.h"
#include "platform/held_input.h"
#include "platform/qt/widgets.h"
#include "tests/call_log.h"
#include "tests/file_access.h"
#include "tests/temp_dir.h"
#include "tests/widget_pixels.h"
#include "window/form1.h"

namespace Scanfill {
namespace {

using System::Windows::Forms::Control;
using System::Windows::Forms::HeldInput;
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
    scanFill(log, Pen(Color::Red), hrany, log.sleep());
    return segmentsIn(log.calls());
  }

  // Calls `action` once, as soon as the drawing area holds row `row` of the triangle's fill: a
  // point of the run that no load on the machine can move, reached in one of the run's sleeps.
  void whenRowIsFilled(int row, std::function<void()> action) {
    auto* poll = new QTimer(&NativeWidget(form_));
    QObject::connect(poll, &QTimer::timeout, [this, poll, row, action] {
      if (pictureBox().Picture().GetPixel(150, row) != Color::Red) return;
      poll->stop();
      poll->deleteLater();
      action();
    });
    poll->start(1);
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
    {"label1", QRect(16, 416, 808, 23), 2, false},
};

TEST_F(Form1Test, LayoutTable) {
  EXPECT_EQ(form_.Name(), "Form1");
  EXPECT_EQ(form_.Text(), "Form1");
  EXPECT_EQ(NativeWidget(form_).windowTitle(), "Form1");
  EXPECT_EQ(form_.ClientSize(), System::Drawing::Size(840, 446));
  EXPECT_EQ(NativeWidget(form_).size(), QSize(840, 446));
  EXPECT_EQ(form_.AutoScaleBaseSize(), System::Drawing::Size(5, 13));
  ASSERT_EQ(form_.Controls().Count(), std::size(kControls));
  for (int i = 0; i < form_.Controls().Count(); ++i) {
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
  EXPECT_EQ(NativeWidget(*control("label1")).focusPolicy(), Qt::NoFocus);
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

// The picture `scanfill --picture` writes is what the window shows once a run on the same file
// is over: the same size, the same pixels, the outline drawn.
TEST_F(Form1Test, PictureOfARunIsWhatTheWindowShowsAfterIt) {
  const char* const star =
      "100 300 300 20\n300 20 500 300\n500 300 60 120\n60 120 540 120\n"
      "540 120 100 300\n";
  for (const char* data : {kTriangle, kRectangle, star}) {
    SCOPED_TRACE(data);
    dir_.write("data.txt", data);
    QTest::mouseClick(&button(), Qt::LeftButton);
    bool opened = false;
    const System::Drawing::Bitmap picture = *pictureRun(kDataFileName, {}, opened);
    EXPECT_TRUE(opened);
    const System::Drawing::Bitmap& window = pictureBox().Picture();
    ASSERT_EQ(picture.Width(), window.Width());
    ASSERT_EQ(picture.Height(), window.Height());
    const std::size_t count = static_cast<std::size_t>(window.Width()) * window.Height();
    EXPECT_TRUE(std::equal(picture.Pixels(), picture.Pixels() + count, window.Pixels()));
    // Not two blank pictures alike.
    EXPECT_GT(std::count(window.Pixels(), window.Pixels() + count, 0xFFFF0000u), 1000);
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
// drawn, not even the outline. The window is closed once the run has filled row 100, with 99
// spans still to go.
TEST_F(Form1Test, ClosingDuringARunEndsItAtOnce) {
  dir_.write("data.txt", kTriangle);
  System::Drawing::Bitmap atClose;
  whenRowIsFilled(100, [&] {
    atClose = pictureBox().Picture();
    NativeWidget(form_).close();
  });
  QTest::mouseClick(&button(), Qt::LeftButton);
  EXPECT_TRUE(form_.IsClosed());
  ASSERT_EQ(atClose.GetPixel(150, 100), Color::Red) << "the window was not closed during the run";
  EXPECT_NE(atClose.GetPixel(150, 199), Color::Red) << "the run was over when closed";
  const System::Drawing::Bitmap& after = pictureBox().Picture();
  for (int y = 0; y < after.Height(); ++y) {
    for (int x = 0; x < after.Width(); ++x) {
      ASSERT_EQ(after.GetPixel(x, y), atClose.GetPixel(x, y)) << x << "," << y;
    }
  }
}

// The status line below the drawing area: what a run reports about its data file, in the same
// words as on standard error, and nothing at all after a clean run.
struct StatusCase {
  const char* name;
  std::function<void(const TempDir&)> makeData;
  std::vector<std::string> facts;  // None: the line stays empty.
};

void writeData(const TempDir& dir, const std::string& content) { dir.write("data.txt", content); }

const StatusCase kStatusCases[] = {
    {"NoDataFile",
     [](const TempDir&) {},
     {"cannot open data.txt in ", ": No such file or directory"}},
    {"UnreadableDataFile",
     [](const TempDir& dir) {
       writeData(dir, kTriangle);
       std::filesystem::permissions(dir.path() / "data.txt", std::filesystem::perms::none);
     },
     {"cannot open data.txt in ", ": Permission denied"}},
    {"ReadingStopped",
     [](const TempDir& dir) { writeData(dir, std::string(kTriangle) + "100 abc\n"); },
     {"data.txt:3: reading stopped: expected a number, found \"abc\""}},
    {"UpperEndpointFirst",
     [](const TempDir& dir) { writeData(dir, std::string(kTriangle) + "10 20 30 40\n"); },
     {"data.txt: 1 edge lists its upper endpoint first", "(line 3)"}},
    {"BothOnOneLine",
     [](const TempDir& dir) { writeData(dir, "10 20 30 40\n1 2 3 x\n"); },
     {"data.txt:2: reading stopped", "\"x\"", "; data.txt: 1 edge lists its upper endpoint first"}},
    {"CleanFile", [](const TempDir& dir) { writeData(dir, kTriangle); }, {}},
};

void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class StatusLine : public Form1Test, public testing::WithParamInterface<StatusCase> {
 protected:
  QLabel& label() { return dynamic_cast<QLabel&>(NativeWidget(*control("label1"))); }
};

TEST_P(StatusLine, SaysWhatWentWrongInTheWordsOfStandardError) {
  // A press with a problem first, so that the line has something to clear.
  writeData(dir_, "1 2 3 x\n");
  QTest::mouseClick(&button(), Qt::LeftButton);
  ASSERT_FALSE(control("label1")->Text().empty());

  std::filesystem::remove(dir_.path() / "data.txt");
  GetParam().makeData(dir_);
  // Others may look into the directory, as into a home folder.
  using std::filesystem::perms;
  std::filesystem::permissions(dir_.path(), perms::owner_all | perms::group_read |
                                                perms::group_exec | perms::others_read |
                                                perms::others_exec);
  std::vector<Segment> lines;
  testing::internal::CaptureStderr();
  {
    // Root reads every file; with the file system permissions of an ordinary user, an
    // unreadable file is unreadable to the test when run as root too.
    const FileAccessAsNobody asNobody;
    lines = expectedLines();
    QTest::mouseClick(&button(), Qt::LeftButton);
  }
  const std::string errors = testing::internal::GetCapturedStderr();
  QCoreApplication::processEvents();

  // A line too long for the label is cut short, and shown whole as its tool tip.
  const std::string text = control("label1")->Text();
  const std::string shownText = label().text().toStdString();
  if (shownText != text) {
    EXPECT_EQ(label().toolTip().toStdString(), text);
    ASSERT_TRUE(label().text().endsWith(QChar(0x2026))) << shownText;
    EXPECT_TRUE(QString::fromStdString(text).startsWith(label().text().chopped(1))) << shownText;
  }
  EXPECT_EQ(QApplication::focusWidget() == &label(), false);
  if (GetParam().facts.empty()) {
    EXPECT_EQ(text, "");
    EXPECT_EQ(errors, "");
  } else {
    for (const std::string& fact : GetParam().facts) {
      EXPECT_NE(text.find(fact), std::string::npos) << text;
    }
    // A file that cannot be opened is named with the folder it was looked for in.
    if (text.rfind("cannot open", 0) == 0) {
      EXPECT_NE(text.find(" in " + dir_.path().string() + ": "), std::string::npos) << text;
    }
    // Each line on standard error, after the program's name, is a part of the status line.
    std::string joined;
    std::istringstream stream(errors);
    for (std::string line; std::getline(stream, line);) {
      ASSERT_EQ(line.rfind("scanfill: ", 0), 0u) << line;
      joined += (joined.empty() ? "" : "; ") + line.substr(10);
    }
    EXPECT_EQ(text, joined);
  }
  // The drawing area shows what the run drew and nothing else.
  const QImage picture = shown();
  if (lines.empty()) {
    EXPECT_TRUE(allWhite(picture));
  } else {
    EXPECT_TRUE(showsLines(picture, lines, false));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusLine, testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With nothing to report the status line is empty, and the strip below the drawing area shows
// only the form's face, as if there were no line at all.
TEST_F(Form1Test, EmptyStatusLineShowsNothing) {
  dir_.write("data.txt", kTriangle);
  QTest::mouseClick(&button(), Qt::LeftButton);
  QCoreApplication::processEvents();
  const QImage form = NativeWidget(form_).grab().toImage();
  const QRgb face = form.pixel(16, 412);
  for (int y = 409; y < 446; ++y) {
    for (int x = 0; x < 840; ++x) ASSERT_EQ(form.pixel(x, y), face) << x << "," << y;
  }
}

// A press that comes while a run holds the thread waits until the run is over; then it starts
// one more complete run. The data file changes during the first run, so the picture tells the
// runs apart: only the rectangle may be left, with no trace of the triangle around it. The
// press comes from each source a person or a program has: the mouse through the window, the
// space bar, a screen reader's press action, or the program itself, once the run has filled row
// 100. A screen reader's press shows the button pressed for 100 ms before it clicks, and the
// run's 99 sleeps still to go take longer than that.
enum class PressSource { kMouse, kSpaceBar, kAssistiveTechnology, kProgram };

class PressDuringARun : public Form1Test, public testing::WithParamInterface<PressSource> {
 protected:
  void press() {
    QPushButton& target = button();
    QWindow* window = NativeWidget(form_).windowHandle();
    switch (GetParam()) {
      case PressSource::kMouse:
        QTest::mouseClick(window, Qt::LeftButton, {},
                          target.mapTo(&NativeWidget(form_), QPoint(5, 5)));
        break;
      case PressSource::kSpaceBar:
        QTest::keyClick(window, Qt::Key_Space);
        break;
      case PressSource::kAssistiveTechnology:
        QAccessible::queryAccessibleInterface(&target)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        break;
      case PressSource::kProgram:
        target.click();
        break;
    }
  }
};

TEST_P(PressDuringARun, StartsAnotherCompleteRunAfterwards) {
  dir_.write("data.txt", kTriangle);
  NativeWidget(form_).activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&NativeWidget(form_)));
  ASSERT_EQ(QApplication::focusWidget(), &button());
  whenRowIsFilled(100, [&] {
    dir_.write("data.txt", kRectangle);
    press();
  });
  QTest::mouseClick(&button(), Qt::LeftButton);
  ASSERT_EQ(pictureBox().Picture().GetPixel(190, 199), Color::Red)
      << "the triangle's run did not finish first";
  ASSERT_GT(HeldInput::Count(), 0u) << "the press did not come during the run";

  // The second run starts from the event loop once the first is over, and ends with the
  // rectangle's outline: row 50 is the outline's alone. Once it is over and nothing waits, no
  // other run can follow. The bound only catches a run that never comes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!(pictureBox().Picture().GetPixel(100, 50) == Color::Red && !HeldInput::Busy()) &&
         std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(HeldInput::Busy());
  EXPECT_EQ(HeldInput::Count(), 0u);
  const QImage picture = shown();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const bool inside = x >= 50 && x <= 150 && y >= 50 && y <= 199;
      ASSERT_EQ(isRed(picture, x, y), inside) << x << "," << y;
      ASSERT_EQ(isWhite(picture, x, y), !inside) << x << "," << y;
    }
  }
}

std::string sourceName(const testing::TestParamInfo<PressSource>& info) {
  switch (info.param) {
    case PressSource::kMouse:
      return "Mouse";
    case PressSource::kSpaceBar:
      return "SpaceBar";
    case PressSource::kAssistiveTechnology:
      return "AssistiveTechnology";
    case PressSource::kProgram:
      return "Program";
  }
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Sources, PressDuringARun,
                         testing::Values(PressSource::kMouse, PressSource::kSpaceBar,
                                         PressSource::kAssistiveTechnology, PressSource::kProgram),
                         sourceName);

}  // namespace
}  // namespace Scanfill
