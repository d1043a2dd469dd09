#include "platform/busy_scope.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "platform/native.h"

namespace System::Windows::Forms {
namespace {

thread_local bool active = false;

}  // namespace

BusyScope::BusyScope(const Form& form) : form_(form) {
  // Held input is what keeps a click from beginning work inside work; if one got through
  // anyway, the inner work would change state the outer one is still using.
  assert(!active && "work began inside other work");
  active = true;
  NativeHoldInput();
}

BusyScope::~BusyScope() {
  active = false;
  NativeReleaseInput(!form_.IsClosed());
}

bool BusyScope::KeepAlive() {
  if (!form_.IsClosed()) NativeHandleEvents(form_);
  return !form_.IsClosed();
}

void BusyScope::Sleep(int milliseconds) {
  // What was drawn before the pause reaches the screen first, so the schedule runs from there.
  if (!KeepAlive()) return;
  const std::chrono::milliseconds length(milliseconds);
  const auto now = std::chrono::steady_clock::now();
  auto end = now + length;
  if (pauseEnd_) end = std::min(end, std::max(*pauseEnd_ + length, now + length / 2));
  pauseEnd_ = end;
  NativeWaitUntil(form_, end);
}

}  // namespace System::Windows::Forms
