#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <utility>

namespace Scanfill {

// Lends the thread to a run's caller for a moment, for instance so that a window can handle its
// events. Returns false when the run is to stop at once: it then draws nothing more.
using KeepAlive = std::function<bool()>;

// When a run calls its KeepAlive: after every sleep, and while it works without sleeping
// (reading the file, preparing the edges, rows without a span, the outline) at least every
// kInterval of work, so that no file can hold the caller's thread much longer than that.
class KeepAliveTimer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kInterval{5};
  // Reading the clock costs as much as a few dozen steps of work, so it is read once per this
  // many steps.
  static constexpr std::size_t kStepsBetweenClockReads = 4096;

  // A timer that never calls anything and never stops the run.
  KeepAliveTimer() = default;
  explicit KeepAliveTimer(KeepAlive keepAlive, std::function<Clock::time_point()> now = Clock::now)
      : keepAlive_(std::move(keepAlive)), now_(std::move(now)), last_(now_()) {}

  // Counts `steps` small steps of work done (edges intersected, characters read, ...). Every few
  // thousand steps it looks at the clock and, once kInterval has passed since the caller last
  // had the thread, calls KeepAlive. Returns false once the run is to stop.
  bool count(std::size_t steps = 1) {
    steps_ += steps;
    if (steps_ < kStepsBetweenClockReads) return !stopped_;
    steps_ = 0;
    if (keepAlive_ && !stopped_ && now_() - last_ >= kInterval) keepAlive();
    return !stopped_;
  }

  // Calls KeepAlive now, as after a sleep. Returns false once the run is to stop.
  bool keepAliveNow() {
    if (keepAlive_ && !stopped_) keepAlive();
    return !stopped_;
  }

  bool stopped() const { return stopped_; }

 private:
  void keepAlive() {
    stopped_ = !keepAlive_();
    steps_ = 0;
    last_ = now_();
  }

  KeepAlive keepAlive_;
  std::function<Clock::time_point()> now_;
  Clock::time_point last_{};
  std::size_t steps_ = 0;
  bool stopped_ = false;
};

}  // namespace Scanfill
