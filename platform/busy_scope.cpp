/*
 * Brackets work on the form's thread: construction starts holding input, and destruction hands it
 * on or, if the form has been closed, drops it.
 */
#include "platform/busy_scope.h"

#include <chrono>

#include "platform/held_input.h"
#include "platform/native.h"

namespace System::Windows::Forms {

BusyScope::BusyScope(const Form& form) : form_(form), sleeps_(NativeSleepsKeepSchedule()) {
  HeldInput::Hold();
}

BusyScope::~BusyScope() { HeldInput::Release(!form_.IsClosed()); }

bool BusyScope::KeepAlive() {
  if (!form_.IsClosed()) NativeKeepAlive(form_);
  // Asked again because the events just handled may have closed the form.
  return !form_.IsClosed();
}

void BusyScope::Sleep(int milliseconds) {
  NativeFlushDrawing();
  const auto end = sleeps_.End(SleepClock::Clock::now(), std::chrono::milliseconds(milliseconds));
  if (!form_.IsClosed()) NativeSleepUntil(form_, end);
}

}  // namespace System::Windows::Forms
