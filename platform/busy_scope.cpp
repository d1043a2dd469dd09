#include "platform/busy_scope.h"

#include <chrono>

#include "platform/native.h"

namespace System::Windows::Forms {
namespace {

using Clock = std::chrono::steady_clock;

// A pause stops handling events this long before its end: handling one takes well under a
// millisecond, even a repaint of the whole area, and waking up for the end of the pause may
// take a little longer than asked.
constexpr std::chrono::milliseconds kQuietEnd{2};

thread_local int depth = 0;

}  // namespace

BusyScope::BusyScope(const Form& form) : form_(form), outermost_(depth++ == 0) {
  if (outermost_) NativeHoldInput();
}

BusyScope::~BusyScope() {
  --depth;
  if (outermost_) NativeReleaseInput(!form_.IsClosed());
}

bool BusyScope::KeepAlive() {
  if (!form_.IsClosed()) NativeHandleEvents(form_, Clock::now());
  return !form_.IsClosed();
}

void BusyScope::Sleep(int milliseconds) {
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
  if (!form_.IsClosed()) NativeHandleEvents(form_, end - kQuietEnd);
  if (!form_.IsClosed()) NativeSleepUntil(end);
}

}  // namespace System::Windows::Forms
