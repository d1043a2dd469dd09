#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/busy_scope.h"
#include "platform/button.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/qt/platform_choice.h"
#include "platform/qt/widgets.h"
#include "platform/thread.h"

namespace {

using System::Windows::Forms::BusyScope;
using System::Windows::Forms::Button;
using System::Windows::Forms::Form;
using System::Windows::Forms::NativeWidget;
using System::Windows::Forms::PictureBox;
using Clock = std::chrono::steady_clock;

// Receives Click events and remembers who sent them.
struct ClickCounter {
  void onClick(System::Object* sender, const System::EventArgs& /*e*/) {
    senders.push_back(sender);
  }
  std::vector<System::Object*> senders;
};

Button* addButton(Form& form, const char* name, int tabIndex, int y) {
  auto* button = new Button();
  button->Name(name);
  button->Text(name);
  button->TabIndex(tabIndex);
  button->Location(System::Drawing::Point(10, y));
  button->Size(System::Drawing::Size(80, 24));
  form.Controls().Add(button);
  return button;
}

void showActive(Form& form) {
  NativeWidget(form).show();
  NativeWidget(form).activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&NativeWidget(form)));
}

// A click on the button as the window system delivers it: to the window, not to the widget.
void clickThroughTheWindow(Form& form, Button& button) {
  QWidget& widget = NativeWidget(button);
  QTest::mouseClick(NativeWidget(form).windowHandle(), Qt::LeftButton, {},
                    widget.mapTo(&NativeWidget(form), QPoint(5, 5)));
}

TEST(ButtonTest, ClickComesFromTheMouseAndTheSpaceBar) {
  Form form;
  Button* button = addButton(form, "button", 0, 10);
  ClickCounter counter;
  button->Click += System::EventHandler(&counter, &ClickCounter::onClick);
  showActive(form);
  QWidget* widget = &NativeWidget(*button);
  ASSERT_EQ(QApplication::focusWidget(), widget);

  QTest::mouseClick(widget, Qt::LeftButton);
  QTest::keyClick(widget, Qt::Key_Space);
  clickThroughTheWindow(form, *button);
  EXPECT_EQ(counter.senders, (std::vector<System::Object*>{button, button, button}));

  // A press that is released outside the button is no click.
  QTest::mousePress(widget, Qt::LeftButton);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(-5, -5));
  EXPECT_EQ(counter.senders.size(), 3u);
  EXPECT_EQ(button->Text(), "button");
  EXPECT_EQ(static_cast<QPushButton*>(widget)->text(), "button");
}

TEST(FormTest, TabFollowsTabIndexAndSkipsControlsThatAreNoTabStop) {
  Form form;
  form.SuspendLayout();
  // Added in an order that would make Tab go from first to third if the indices were ignored.
  Button* first = addButton(form, "first", 0, 10);
  Button* third = addButton(form, "third", 2, 40);
  Button* skipped = addButton(form, "skipped", 1, 70);
  Button* second = addButton(form, "second", 1, 100);
  skipped->TabStop(false);
  form.ResumeLayout(false);
  showActive(form);

  EXPECT_EQ(QApplication::focusWidget(), &NativeWidget(*first));
  std::vector<QWidget*> visited;
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(visited, (std::vector<QWidget*>{&NativeWidget(*second), &NativeWidget(*third),
                                            &NativeWidget(*first)}));
  EXPECT_FALSE(skipped->TabStop());
  EXPECT_TRUE(second->TabStop());
}

TEST(FormTest, ControlsKeepTheirOrderUntilDisposed) {
  Form form;
  Button* button = addButton(form, "button", 1, 10);
  auto* box = new PictureBox();
  form.Controls().Add(box);
  ASSERT_EQ(form.Controls().Count(), 2);
  EXPECT_EQ(form.Controls()[0], button);
  EXPECT_EQ(form.Controls()[1], box);
  EXPECT_EQ(NativeWidget(*box).parentWidget(), &NativeWidget(form));
  EXPECT_FALSE(box->TabStop());

  QPointer<QWidget> watched = &NativeWidget(*box);
  form.Dispose();
  EXPECT_EQ(form.Controls().Count(), 0);
  EXPECT_TRUE(watched.isNull());
}

// A form with one button, shown, and clicks of the button counted.
class BusyScopeTest : public testing::Test {
 protected:
  BusyScopeTest() : button_(addButton(form_, "button", 0, 10)) {
    button_->Click += System::EventHandler(&counter_, &ClickCounter::onClick);
    NativeWidget(form_).show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&NativeWidget(form_)));
  }

  Form form_;
  Button* button_;
  ClickCounter counter_;
};

// Only the lower bounds are rules; how little longer pauses take is measured elsewhere. The
// pauses keep to a schedule: however late one ends, each ends at least its length after the one
// before, so together they take at least the sum of their lengths from the first one's start;
// and each lasts at least half its length, also right after work longer than a pause.
TEST_F(BusyScopeTest, SleepKeepsThePausesToTheirSchedule) {
  BusyScope busy(form_);
  const auto first = Clock::now();
  std::chrono::milliseconds lengths{0};
  for (int milliseconds : {1, 10, 10, 10, 25, 10}) {
    if (milliseconds == 25) std::this_thread::sleep_for(std::chrono::milliseconds(40));
    const auto start = Clock::now();
    busy.Sleep(milliseconds);
    const auto end = Clock::now();
    lengths += std::chrono::milliseconds(milliseconds);
    EXPECT_GE(end - first, lengths) << "after the pause of " << milliseconds << " ms";
    EXPECT_GE(end - start, std::chrono::milliseconds(milliseconds) / 2);
  }
}

TEST_F(BusyScopeTest, HandlesEventsWhileItSleeps) {
  BusyScope busy(form_);
  bool handled = false;
  QTimer::singleShot(2, [&handled] { handled = true; });
  busy.Sleep(100);
  EXPECT_TRUE(handled);
}

// Input waits until the work is over and then arrives once, in order; so does a click the
// program makes meanwhile.
TEST_F(BusyScopeTest, ClicksWaitUntilTheWorkIsOver) {
  {
    BusyScope busy(form_);
    clickThroughTheWindow(form_, *button_);
    button_->OnClick();
    EXPECT_TRUE(busy.KeepAlive());
    busy.Sleep(1);
    EXPECT_TRUE(counter_.senders.empty());
  }
  EXPECT_TRUE(counter_.senders.empty()) << "held clicks come back through the event loop";
  QCoreApplication::processEvents();
  EXPECT_EQ(counter_.senders, (std::vector<System::Object*>{button_, button_}));
}

TEST_F(BusyScopeTest, ClosingTheFormEndsTheWorkAndDropsHeldInput) {
  {
    BusyScope busy(form_);
    clickThroughTheWindow(form_, *button_);
    QTimer::singleShot(5, [this] { NativeWidget(form_).close(); });
    const auto start = Clock::now();
    busy.Sleep(5000);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5)) << "the pause did not end";
    EXPECT_TRUE(form_.IsClosed());
    EXPECT_FALSE(busy.KeepAlive());
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(counter_.senders.empty());
}

struct PlatformCase {
  const char* qtQpaPlatform;
  const char* waylandDisplay;
  const char* display;
  const char* expected;
};

TEST(RuntimeTest, PrefersX11UnderWaylandUnlessTheUserChose) {
  const PlatformCase cases[] = {
      {nullptr, "wayland-0", ":0", "xcb"},  // Wayland session with XWayland.
      {"", "wayland-0", ":0", "xcb"},       // An empty variable chooses nothing.
      {"wayland", "wayland-0", ":0", nullptr},
      {"offscreen", "wayland-0", ":0", nullptr},
      {nullptr, "wayland-0", nullptr, nullptr},  // No XWayland to go to.
      {nullptr, "wayland-0", "", nullptr},
      {nullptr, nullptr, ":0", nullptr},  // Plain X11: Qt picks it anyway.
      {nullptr, "", ":0", nullptr},
      {nullptr, nullptr, nullptr, nullptr},
  };
  for (const PlatformCase& c : cases) {
    const char* chosen = System::QtPlatformFor(c.qtQpaPlatform, c.waylandDisplay, c.display);
    EXPECT_EQ(std::string(chosen ? chosen : "(Qt decides)"),
              std::string(c.expected ? c.expected : "(Qt decides)"))
        << (c.qtQpaPlatform ? c.qtQpaPlatform : "unset") << " / "
        << (c.waylandDisplay ? c.waylandDisplay : "unset") << " / "
        << (c.display ? c.display : "unset");
  }
}

TEST(ThreadTest, ApartmentStateBelongsToTheCallingThread) {
  using System::Threading::ApartmentState;
  using System::Threading::Thread;
  Thread::CurrentThread()->ApartmentState(ApartmentState::STA);
  EXPECT_EQ(Thread::CurrentThread()->ApartmentState(), ApartmentState::STA);
  ApartmentState other = ApartmentState::STA;
  std::thread([&other] { other = Thread::CurrentThread()->ApartmentState(); }).join();
  EXPECT_EQ(other, ApartmentState::Unknown);
}

}  // namespace
