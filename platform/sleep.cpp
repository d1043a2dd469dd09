#include "platform/sleep.h"

#include <sys/prctl.h>

#include <chrono>
#include <thread>

namespace {

// How long a sleeping thread typically takes to run again after its time is up: tens of
// microseconds on a virtual machine, even with the least timer slack. The pause sleeps until
// this much before its end and waits out the rest awake, so that it ends on time. That costs
// about one percent of a core while a fill runs and nothing otherwise.
constexpr std::chrono::microseconds kWakeUpLatency{100};

}  // namespace

void Sleep(int milliseconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
  // Linux may let a sleeping thread oversleep by its timer slack, 50 us by default, to group
  // wake-ups. Each thread that pauses asks for the least slack once; if the kernel refuses,
  // pauses merely run a little longer.
  thread_local const bool slackLowered = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
  static_cast<void>(slackLowered);
  // sleep_until never returns early: it resumes the wait after a signal.
  std::this_thread::sleep_until(end - kWakeUpLatency);
  while (Clock::now() < end) std::this_thread::yield();
}
