#include "platform/win32/sleep_until.h"

#include <windows.h>

#include <chrono>

namespace System::Windows::Forms {
namespace {

using Clock = std::chrono::steady_clock;

// How much later than asked a Sleep may end: with the 1 ms tick a run asks for (see
// TimerResolution), up to one tick on Windows; about 0.15 ms under Wine. The wait sleeps until
// this much before its end and waits out the rest awake, yielding the processor meanwhile, so
// that it ends on time. That costs a tenth of a core while a fill runs, and nothing otherwise.
constexpr std::chrono::microseconds kWakeUpLatency{1000};

}  // namespace

void SleepUntil(Clock::time_point deadline) {
  // steady_clock is the performance counter here, exact to well under a microsecond.
  for (auto left = deadline - Clock::now(); left > Clock::duration::zero();
       left = deadline - Clock::now()) {
    const auto asleep = std::chrono::floor<std::chrono::milliseconds>(left - kWakeUpLatency);
    if (asleep.count() > 0) {
      Sleep(static_cast<DWORD>(asleep.count()));
    } else {
      SwitchToThread();
    }
  }
}

}  // namespace System::Windows::Forms
