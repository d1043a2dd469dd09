#include "platform/sleep_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace System::Windows::Forms {
namespace {

using namespace std::chrono_literals;
using Time = SleepClock::Clock::time_point;

Time at(std::chrono::microseconds sinceStart) { return Time() + sinceStart; }

// Each row: when a sleep of 10 ms begins, and when it must end, worked out from the rules.
struct SleepCase {
  std::chrono::microseconds begins;
  std::chrono::microseconds ends;
};

TEST(SleepClock, OnTheDesktopASleepEndsItsLengthAfterItBegan) {
  SleepClock clock(false);
  // Woken late, early work, long work: each sleep is its length from where it began.
  const SleepCase cases[] = {
      {0us, 10'000us}, {12'000us, 22'000us}, {22'100us, 32'100us}, {60'000us, 70'000us}};
  for (const SleepCase& c : cases) {
    EXPECT_EQ(clock.End(at(c.begins), 10ms), at(c.ends)) << c.begins.count();
  }
}

// A schedule: each sleep ends its length after the previous one ended, and lasts at least half
// its length.
TEST(SleepClock, InABrowserSleepsKeepToASchedule) {
  SleepClock clock(true);
  const SleepCase cases[] = {
      {0us, 10'000us},       // The first sleep is its length.
      {12'000us, 20'000us},  // Woken 2 ms late: made up in this sleep, which lasts 8 ms.
      {20'300us, 30'000us},  // The span took 0.3 ms: still on the schedule.
      {36'000us, 41'000us},  // Woken 6 ms late: the sleep lasts half its length, not 4 ms.
      {41'000us, 51'000us},  // From there the schedule goes on.
      {80'000us, 85'000us},  // After work longer than a sleep: half a length.
      {85'000us, 95'000us},
  };
  for (const SleepCase& c : cases) {
    EXPECT_EQ(clock.End(at(c.begins), 10ms), at(c.ends)) << c.begins.count();
  }
}

// Whatever the wake-ups, the k-th sleep never ends sooner than k lengths after the first began.
TEST(SleepClock, NoSleepEndsBeforeItsPlaceOnTheSchedule) {
  SleepClock clock(true);
  Time now = at(0us);
  const Time first = now;
  for (int k = 1; k <= 200; ++k) {
    const Time end = clock.End(now, 10ms);
    EXPECT_GE(end, first + k * 10ms) << k;
    EXPECT_GE(end - now, 5ms) << k;
    // Woken up to 3 ms late, and the work before the next sleep takes up to 0.5 ms.
    now = end + std::chrono::microseconds((k * 7919) % 3000 + (k * 104729) % 500);
  }
}

}  // namespace
}  // namespace System::Windows::Forms
