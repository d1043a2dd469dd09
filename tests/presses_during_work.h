#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/busy_scope.h"
#include "platform/button.h"
#include "platform/form.h"

namespace Scanfill::Testing {

// The form of the test of presses made during work, the same on every port: among the widget
// tests on Qt, in a program of its own under Wine (tests/e2e/presses_win32.cpp) and in a page of
// its own in Chromium (tests/web/presses_web.cpp). Two buttons, a and b, each of whose clicks
// does a piece of work: 20 sleeps of 10 ms while a BusyScope holds the thread, logged as
// "start X" and "end X", and as "nested X" besides should it begin inside other work.
//
// The first piece of work calls `pressAfterSleep` after each of its sleeps with the sleep's
// number, 0 to 19, for the port's presses. They are made at points of the work rather than at
// times, so that no load on the machine can change their order:
//   after sleep 1, the keyboard's press of a, which has the focus;
//   after sleep 3, the mouse on b;
//   after sleep 5, a press of b from outside the user's input (a screen reader's, or another
//     program's), whose click may come later than the call; the work sleeps on until it has;
//   after sleep 7, a programmatic click of a;
//   after sleep 9, the mouse on b.
// Each should start one more piece of work once the work under way is over, in that order, and
// none inside other work: the log should then read ExpectedLog().
class PressesDuringWork {
 public:
  using Presser = std::function<void(int sleep, System::Windows::Forms::BusyScope& busy)>;

  explicit PressesDuringWork(Presser pressAfterSleep);

  System::Windows::Forms::Form& Form() { return form_; }
  System::Windows::Forms::Button& A() { return *a_; }
  System::Windows::Forms::Button& B() { return *b_; }

  const std::vector<std::string>& Log() const { return log_; }
  // Called with each line as it is added to the log.
  std::function<void(const std::string&)> Logged;

 private:
  void work(System::Object* sender, const System::EventArgs& e);
  void add(std::string line);

  Presser pressAfterSleep_;
  System::Windows::Forms::Form form_;
  System::Windows::Forms::Button* a_;
  System::Windows::Forms::Button* b_;
  std::vector<std::string> log_;
  bool working_ = false;
};

// A button named and labelled `name`, 80x24 at (10, y) in `form`, `tabIndex` in its tab order.
System::Windows::Forms::Button* AddButton(System::Windows::Forms::Form& form, const char* name,
                                          int tabIndex, int y);

// Each press in the order it was made starts a piece of work of its own, after the first.
std::vector<std::string> ExpectedLog();

// What is wrong once the log is as long as ExpectedLog(), `waiting` being how many clicks or
// items of input still waited for the message loop as its last line was added: the log should be
// the expected one, and nothing should be left to start more work.
std::vector<std::string> Faults(const std::vector<std::string>& log, std::size_t waiting);

// The log as one line, entries separated by commas, for messages.
std::string Joined(const std::vector<std::string>& log);

}  // namespace Scanfill::Testing
