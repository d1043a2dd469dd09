/*
 * Computes when a sleep ends and remembers that end for the next call.
 */
#include "platform/sleep_clock.h"

#include <algorithm>

namespace System::Windows::Forms {

SleepClock::Clock::time_point SleepClock::End(Clock::time_point now, Clock::duration length) {
  Clock::time_point end = now + length;
  if (keepsSchedule_ && previousEnd_) {
    // Length 10, previous end 100, now 103: min(113, max(110, 108)) gives 110.
    end = std::min(end, std::max(*previousEnd_ + length, now + length / 2));
  }
  previousEnd_ = end;
  return end;
}

}  // namespace System::Windows::Forms
