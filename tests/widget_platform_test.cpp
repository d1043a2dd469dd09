#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/button.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/runtime.h"
#include "platform/sleep.h"
#include "platform/thread.h"

namespace {

using System::Windows::Forms::Button;
using System::Windows::Forms::Form;
using System::Windows::Forms::PictureBox;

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
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

TEST(ButtonTest, ClickComesFromTheMouseAndTheSpaceBar) {
  Form form;
  Button* button = addButton(form, "button", 0, 10);
  ClickCounter counter;
  button->Click += System::EventHandler(&counter, &ClickCounter::onClick);
  showActive(form);
  ASSERT_EQ(QApplication::focusWidget(), button);

  QTest::mouseClick(button, Qt::LeftButton);
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_EQ(counter.senders, (std::vector<System::Object*>{button, button}));

  // A press that is released outside the button is no click.
  QTest::mousePress(button, Qt::LeftButton);
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-5, -5));
  EXPECT_EQ(counter.senders.size(), 2u);
  EXPECT_EQ(button->Text(), "button");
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

  EXPECT_EQ(QApplication::focusWidget(), first);
  std::vector<QWidget*> visited;
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(visited, (std::vector<QWidget*>{second, third, first}));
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

  QPointer<QWidget> watched = box;
  form.Dispose();
  EXPECT_EQ(form.Controls().Count(), 0);
  EXPECT_TRUE(watched.isNull());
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
    const char* chosen = System::Runtime::PlatformFor(c.qtQpaPlatform, c.waylandDisplay, c.display);
    EXPECT_EQ(std::string(chosen ? chosen : "(Qt decides)"),
              std::string(c.expected ? c.expected : "(Qt decides)"))
        << (c.qtQpaPlatform ? c.qtQpaPlatform : "unset") << " / "
        << (c.waylandDisplay ? c.waylandDisplay : "unset") << " / "
        << (c.display ? c.display : "unset");
  }
}

// Only the lower bound is a rule; how little longer the pause takes is measured elsewhere.
TEST(SleepTest, HoldsTheThreadAtLeastAsLongAsAsked) {
  for (int milliseconds : {1, 10, 10, 10, 25}) {
    const auto start = std::chrono::steady_clock::now();
    Sleep(milliseconds);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(milliseconds));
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
