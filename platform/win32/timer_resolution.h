#pragma once

namespace System::Windows::Forms {

// Makes the system's timer tick every millisecond for as long as the object lives. By default
// it ticks every 15.6 ms, and every timed wait (Sleep, MsgWaitForMultipleObjectsEx) ends on a
// tick: a 10 ms sleep would last 15.6 ms. A finer tick costs power, so a run asks for it only
// while it lasts.
class TimerResolution {
 public:
  TimerResolution();
  TimerResolution(const TimerResolution&) = delete;
  TimerResolution& operator=(const TimerResolution&) = delete;
  ~TimerResolution();

 private:
  bool raised_;
};

}  // namespace System::Windows::Forms
