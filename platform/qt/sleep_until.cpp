#include "platform/qt/sleep_until.h"

#include <sys/prctl.h>

#include <chrono>
#include <thread>

namespace System::Windows::Forms {
namespace {

// How long a sleeping thread may take to run again after its time is up: from tens of
// microseconds to a few hundred on a virtual machine, even with the least timer slack. The
// wait sleeps until this much before its end and waits out the rest awake, so that it ends on
// time. That costs a few percent of a core while a fill runs, and nothing otherwise.
constexpr std::chrono::microseconds kWakeUpLatency{400};

}  // namespace

void SleepUntil(std::chrono::steady_clock::time_point deadline) {
  using Clock = std::chrono::steady_clock;
  // Linux may let a sleeping thread oversleep by its timer slack, 50 us by default, to group
  // wake-ups. Each thread that waits asks for the least slack once; if the kernel refuses,
  // waits merely run a little longer.
  thread_local const bool slackLowered = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
  static_cast<void>(slackLowered);
  // sleep_until never returns early: it resumes the wait after a signal.
  std::this_thread::sleep_until(deadline - kWakeUpLatency);
  while (Clock::now() < deadline) std::this_thread::yield();
}

}  // namespace System::Windows::Forms
