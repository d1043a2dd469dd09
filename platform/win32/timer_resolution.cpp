#include "platform/win32/timer_resolution.h"

#include <windows.h>
// After windows.h, which it needs.
#include <timeapi.h>

namespace System::Windows::Forms {
namespace {

constexpr UINT kMilliseconds = 1;

}  // namespace

TimerResolution::TimerResolution() : raised_(timeBeginPeriod(kMilliseconds) == TIMERR_NOERROR) {}

TimerResolution::~TimerResolution() {
  if (raised_) timeEndPeriod(kMilliseconds);
}

}  // namespace System::Windows::Forms
