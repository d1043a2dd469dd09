#include "platform/sleep.h"

#include <sys/prctl.h>

#include <chrono>
#include <thread>

void Sleep(int milliseconds) {
  // Linux may let a sleeping thread oversleep by its timer slack, 50 us by default, to group
  // wake-ups. A pause should end on time, so each thread that pauses asks for the least slack
  // once. If the kernel refuses, pauses merely run a little longer.
  thread_local const bool slackLowered = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
  static_cast<void>(slackLowered);
  // sleep_for never returns early: it resumes the wait after a signal.
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
