#pragma once

#include <chrono>
#include <optional>

namespace System::Windows::Forms {

// When each sleep of one piece of work ends.
//
// On the desktop a sleep ends its length after it began, never sooner: the ports' waits end on
// time, within a fraction of a millisecond.
//
// A browser wakes a page's timers a millisecond or two late, more on a busy machine; sleeps that
// each waited their full length from their own start would add that up span after span. So there
// the sleeps of one piece of work keep to a schedule: each ends its length after the previous
// one ended, however late the browser woke the page from that one, and a late wake-up is made up
// in the next sleep. The k-th sleep thus never ends sooner than k lengths after the first began,
// so what is drawn after it never shows sooner than that. A sleep lasts at least half its length
// all the same: after work longer than a sleep the schedule moves on from there, rather than
// leaving the next sleeps out.
class SleepClock {
 public:
  using Clock = std::chrono::steady_clock;

  explicit SleepClock(bool keepsSchedule) : keepsSchedule_(keepsSchedule) {}

  // When a sleep of `length` that begins at `now` ends.
  Clock::time_point End(Clock::time_point now, Clock::duration length);

 private:
  bool keepsSchedule_;
  std::optional<Clock::time_point> previousEnd_;
};

}  // namespace System::Windows::Forms
