#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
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
#include "platform/held_input.h"
#include "platform/picture_box.h"
#include "platform/qt/platform_choice.h"
#include "platform/qt/widgets.h"
#include "platform/runtime.h"
#include "platform/thread.h"
#include "tests/presses_during_work.h"

namespace {

using Scanfill::Testing::AddButton;
using System::Windows::Forms::BusyScope;
using System::Windows::Forms::Button;
using System::Windows::Forms::Form;
using System::Windows::Forms::HeldInput;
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
  Button* button = AddButton(form, "button", 0, 10);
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
  Button* first = AddButton(form, "first", 0, 10);
  Button* third = AddButton(form, "third", 2, 40);
  Button* skipped = AddButton(form, "skipped", 1, 70);
  Button* second = AddButton(form, "second", 1, 100);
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
  Button* button = AddButton(form, "button", 1, 10);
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
  BusyScopeTest() : button_(AddButton(form_, "button", 0, 10)) {
    button_->Click += System::EventHandler(&counter_, &ClickCounter::onClick);
    NativeWidget(form_).show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&NativeWidget(form_)));
  }

  Form form_;
  Button* button_;
  ClickCounter counter_;
};

// Only the lower bound is a rule; how little longer a sleep takes is measured elsewhere.
TEST_F(BusyScopeTest, SleepHoldsTheThreadAtLeastAsLongAsAsked) {
  BusyScope busy(form_);
  for (int milliseconds : {1, 10, 10, 10, 25}) {
    const auto start = Clock::now();
    busy.Sleep(milliseconds);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(milliseconds));
  }
}

// An event that comes during the sleep is handled in it: here a timer's, whose handler then
// closes the form, which ends the sleep. The sleep is long enough that no load on the machine
// lets it end first; it only bounds a sleep that would never handle the timer.
TEST_F(BusyScopeTest, HandlesEventsWhileItSleeps) {
  BusyScope busy(form_);
  bool handled = false;
  QTimer::singleShot(2, [this, &handled] {
    handled = true;
    NativeWidget(form_).close();
  });
  busy.Sleep(60000);
  EXPECT_TRUE(handled);
  EXPECT_TRUE(form_.IsClosed());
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

// A click still waiting when its button goes is dropped with it: nothing is raised for a button
// that no longer exists.
TEST_F(BusyScopeTest, ClickWaitingForAButtonThatGoesIsDropped) {
  {
    BusyScope busy(form_);
    button_->OnClick();
    ASSERT_EQ(HeldInput::Count(), 1u);
    form_.Dispose();
    EXPECT_EQ(HeldInput::Count(), 0u);
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(counter_.senders.empty());
}

// Presses of two buttons from every source, made while work holds the thread: each starts one
// more piece of work of its own once the work under way is over, in the order the presses were
// made, and no work ever starts inside other work. The form, its work and the presses' points
// are those of the other ports' tests (tests/presses_during_work.h): each piece of work is 20
// sleeps of 10 ms, and the presses are made at points of the first piece, after given sleeps,
// so that no load on the machine can change their order.
class PressesDuringWork : public testing::Test {
 protected:
  PressesDuringWork()
      : presses_([this](int sleep, BusyScope& busy) { pressAfterSleep(sleep, busy); }) {
    showActive(presses_.Form());
    NativeWidget(presses_.A()).setFocus();
  }

  // The presses: the space bar on the button with the focus, a, then the others.
  void pressAfterSleep(int sleep, BusyScope& busy) {
    Form& form = presses_.Form();
    switch (sleep) {
      case 1:
        QTest::keyClick(NativeWidget(form).windowHandle(), Qt::Key_Space);
        break;
      case 3:
        clickThroughTheWindow(form, presses_.B());
        break;
      case 5:
        pressForAssistiveTechnology(presses_.B(), busy);
        break;
      case 7:
        static_cast<QPushButton&>(NativeWidget(presses_.A())).click();
        break;
      case 9:
        clickThroughTheWindow(form, presses_.B());
        break;
    }
  }

  // What a screen reader does to press a button. The press action shows the button pressed for
  // a moment before it clicks; the work sleeps on until it has clicked, so that the next press
  // comes after it.
  static void pressForAssistiveTechnology(Button& button, BusyScope& busy) {
    auto& widget = static_cast<QPushButton&>(NativeWidget(button));
    bool clicked = false;
    const QMetaObject::Connection watch =
        QObject::connect(&widget, &QAbstractButton::clicked, [&clicked] { clicked = true; });
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!clicked && Clock::now() < deadline) busy.Sleep(10);
    QObject::disconnect(watch);
    ASSERT_TRUE(clicked) << "the press action never clicked";
  }

  Scanfill::Testing::PressesDuringWork presses_;
};

TEST_F(PressesDuringWork, EachStartsOneMoreInOrderAfterwards) {
  static_cast<QPushButton&>(NativeWidget(presses_.A())).click();
  // The later pieces of work run from the event loop, one after another.
  const std::vector<std::string> expected = Scanfill::Testing::ExpectedLog();
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (presses_.Log().size() < expected.size() && Clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  // Once no work holds the thread and no input waits, nothing can start more work: the log is
  // complete.
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(HeldInput::Busy());
  EXPECT_EQ(HeldInput::Count(), 0u);
  EXPECT_EQ(presses_.Log(), expected);
}

struct PlatformCase {
  bool userNamedOne, waylandAnswers, waylandPlugin, xAnswers;
  const char* expected;  // the platform asked for, or the problem
};

TEST(RuntimeTest, PrefersWaylandThenXUnlessTheUserChose) {
  using Problem = System::QtPlatformChoice::Problem;
  const PlatformCase cases[] = {
      // A platform the user named is kept, whatever answers.
      {true, true, true, true, "(as named)"},
      {true, false, false, false, "(as named)"},
      // A Wayland session, with XWayland or without: native Wayland, X should that fail.
      {false, true, true, true, "wayland;xcb"},
      {false, true, true, false, "wayland;xcb"},
      // Without Qt's Wayland plugin, X if it answers.
      {false, true, false, true, "xcb"},
      {false, true, false, false, "(no Wayland plugin)"},
      // An X session.
      {false, false, true, true, "xcb"},
      {false, false, false, true, "xcb"},
      // Nothing answers.
      {false, false, true, false, "(no display)"},
      {false, false, false, false, "(no display)"},
  };
  for (const PlatformCase& c : cases) {
    const System::QtPlatformChoice choice =
        System::QtPlatformFor(c.userNamedOne, c.waylandAnswers, c.waylandPlugin, c.xAnswers);
    std::string chosen = choice.platform ? choice.platform : "(as named)";
    if (choice.problem == Problem::kNoDisplay) chosen = "(no display)";
    if (choice.problem == Problem::kNoWaylandPlugin) chosen = "(no Wayland plugin)";
    if (choice.problem != Problem::kNone && choice.platform) chosen += " with a problem";
    EXPECT_EQ(chosen, c.expected) << "named " << c.userNamedOne << ", Wayland answers "
                                  << c.waylandAnswers << ", plugin " << c.waylandPlugin
                                  << ", X answers " << c.xAnswers;
  }
}

// Qt's own options, which the window hands on to Qt: how many arguments each takes, its value
// included, spelt with one dash or two; anything else is the program's, or unknown.
TEST(RuntimeTest, ToolkitOptionsAreQtsOwnWithTheirValues) {
  struct OptionCase {
    std::vector<const char*> arguments;  // The option first.
    int taken;
  };
  const OptionCase cases[] = {
      {{"-platform", "xcb"}, 2},
      {{"--platform", "offscreen"}, 2},
      {{"-qwindowgeometry", "100x100+0+0"}, 2},
      {{"-platform"}, 1},  // The value missing: Qt ignores the option.
      {{"-reverse", "x"}, 1},
      {{"-style=fusion", "x"}, 1},
      {{"-qmljsdebugger=port:1234"}, 1},
      {{"-platforms", "xcb"}, 0},
      {{"--trace", "x"}, 0},
      {{"-x"}, 0},
      {{"platform"}, 0},
      {{"---platform", "xcb"}, 0},
  };
  for (const OptionCase& c : cases) {
    std::vector<const char*> argv{"scanfill"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(System::Runtime::ToolkitOption(static_cast<int>(argv.size()), argv.data(), 1),
              c.taken)
        << c.arguments[0];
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
