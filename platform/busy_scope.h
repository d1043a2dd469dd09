#pragma once

#include "platform/form.h"
#include "platform/sleep_clock.h"

namespace System::Windows::Forms {

// Marks long work that holds the form's thread, such as a fill run. While it lasts the form
// still handles the window system's events whenever the work calls KeepAlive or Sleep: it
// repaints, follows moves and resizes, answers the window manager, and can be closed. The
// user's input waits meanwhile, and so do clicks of the form's buttons from any other source;
// once the work is over they are handled in the order they came (see HeldInput), so none of them
// can begin other work inside this one. If the form was closed meanwhile, they are dropped.
//
// Only one scope exists at a time: work never begins inside other work.
class BusyScope {
 public:
  explicit BusyScope(const Form& form);
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  ~BusyScope();

  // Keeps the form alive: handles the events that are waiting. Returns false once the form has
  // been closed: the work should then stop at once.
  bool KeepAlive();

  // Sleeps for `milliseconds`, handling events meanwhile without lengthening the sleep: never
  // shorter than asked on the desktop, on a schedule in a browser (see SleepClock). Ends at once
  // when the form is closed.
  void Sleep(int milliseconds);

 private:
  const Form& form_;
  SleepClock sleeps_;
};

}  // namespace System::Windows::Forms
