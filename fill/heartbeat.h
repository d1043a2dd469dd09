#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <utility>

namespace Scanfill {

// Gives the thread back to a run's caller for a moment, for instance so that a window can
// handle its events. Returns false when the run is to stop at once: it then draws nothing more.
using KeepAlive = std::function<bool()>;

// How a run calls its KeepAlive: after every pause, and while it works without pausing (reading
// the file, preparing the edges, rows without a span, the outline) at least every kInterval of
// work, so that no file can hold the caller's thread much longer than that.
class Heartbeat {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kInterval{5};
  // Reading the clock costs as much as a few dozen steps of work, so it is read once per this
  // many steps.
  static constexpr std::size_t kStepsBetweenClockReads = 4096;

  // A heartbeat that never gives the thread back and never stops the run.
  Heartbeat() = default;
  explicit Heartbeat(KeepAlive keepAlive, std::function<Clock::time_point()> now = Clock::now)
      : keepAlive_(std::move(keepAlive)), now_(std::move(now)), last_(now_()) {}

  // Counts `work` small steps done (edges intersected, characters read, ...). Every few thousand
  // steps it looks at the clock and, once kInterval has passed since the caller last had the
  // thread, calls KeepAlive. Returns false once the run is to stop.
  bool beat(std::size_t work = 1) {
    steps_ += work;
    if (steps_ < kStepsBetweenClockReads) return !stopped_;
    steps_ = 0;
    if (keepAlive_ && !stopped_ && now_() - last_ >= kInterval) handBack();
    return !stopped_;
  }

  // Calls KeepAlive now, as after a pause. Returns false once the run is to stop.
  bool handBackNow() {
    if (keepAlive_ && !stopped_) handBack();
    return !stopped_;
  }

  bool stopped() const { return stopped_; }

 private:
  void handBack() {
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
