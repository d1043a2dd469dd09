#pragma once

#include <chrono>
#include <optional>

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

  // Shows what the work has drawn so far, then holds the thread for a pause of `milliseconds`,
  // handling events meanwhile without lengthening it. Ends at once when the form is closed.
  //
  // The pauses of one piece of work keep to a schedule: each ends `milliseconds` after the
  // previous one ended, however late the system woke the thread from that one, so that a late
  // wake-up is made up in the next pause, and n pauses of the same length with little work
  // between them take n times that length, not more. No pause ends sooner than that, so what
  // is shown after the k-th pause is never shown sooner than k pauses after what was shown
  // before the first. A pause lasts at least half its length all the same: after long work the
  // schedule moves on from there, rather than leaving the next pauses out.
  void Sleep(int milliseconds);

 private:
  const Form& form_;
  // The end of this work's previous pause, if it had one.
  std::optional<std::chrono::steady_clock::time_point> pauseEnd_;
};

}  // namespace System::Windows::Forms
