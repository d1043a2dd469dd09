#pragma once

#include "platform/form.h"

namespace System::Windows::Forms {

// Marks long work that holds the form's thread, such as a fill run. While it lasts the form
// still handles the window system's events whenever the work calls KeepAlive or Sleep: it
// repaints, follows moves and resizes, answers the window manager, and can be closed. The
// user's input waits meanwhile, and so do clicks of the form's buttons from any other source;
// once the work is over they are handled in the order they came, so none of them can begin
// other work inside this one. If the form was closed meanwhile, they are dropped.
//
// Only one scope exists at a time on a thread: work never begins inside other work.
class BusyScope {
 public:
  explicit BusyScope(const Form& form);
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  ~BusyScope();

  // Handles the events that are waiting. Returns false once the form has been closed: the
  // work should then stop at once.
  bool KeepAlive();

  // Holds the thread for `milliseconds` and no less, handling events meanwhile without
  // lengthening the pause. Ends at once when the form is closed.
  void Sleep(int milliseconds);

 private:
  const Form& form_;
};

}  // namespace System::Windows::Forms
