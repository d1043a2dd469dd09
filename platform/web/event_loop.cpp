// The web port's message loop, and how the form goes on handling events while long work holds
// its thread.
//
// The browser runs the page's scripts and its own work (input, layout, painting, scrolling) on
// one thread, the one the program runs on. The program keeps its blocking shape all the same:
// where it waits, for input or for the end of a pause, its stack is put aside and the browser
// has its turn, and the program carries on where it was once the wait is over (Asyncify; see
// page.js). Input that comes meanwhile waits in the page, in the order it came, and only the
// message loop takes it, one item at a time; so a click during a run is handled once the run
// is over, and never begins a run inside it.
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include "platform/form.h"
#include "platform/native.h"
#include "platform/web/controls.h"
#include "platform/web/page.h"

namespace System::Windows::Forms {
namespace {

using Clock = std::chrono::steady_clock;

// Work that does not pause gives the browser its turn at most this often; more often would
// only add the cost of a turn, a few tens of microseconds each. Right after a pause, which
// has just given the browser its turn, that is not at all.
constexpr std::chrono::milliseconds kTurnInterval{2};

// The browser wakes a page's timers a millisecond or two late, more on a busy machine; pauses
// that each waited their full length from their own start would add that up span after span.
// So the pauses of one run keep to a schedule instead: each ends its length after the previous
// one ended, however late the browser woke the page from that one, and a late wake-up is made
// up in the next pause. No pause ends sooner than that, so what is drawn after the k-th pause
// is never shown sooner than k pauses after what was drawn before the first. A pause lasts at
// least half its length all the same: after work longer than a pause the schedule moves on
// from there, rather than leaving the next pauses out.
class PauseSchedule {
 public:
  void restart() { previousEnd_.reset(); }

  // When a pause of `length` that starts now ends.
  Clock::time_point end(Clock::duration length) {
    const Clock::time_point now = Clock::now();
    Clock::time_point end = now + length;
    if (previousEnd_) end = std::min(end, std::max(*previousEnd_ + length, now + length / 2));
    previousEnd_ = end;
    return end;
  }

 private:
  std::optional<Clock::time_point> previousEnd_;
};

struct HeldInput {
  // Actions queued by NativeAfterHeldInput; the page keeps a kHeldAction for each among the
  // input, so that they come in turn.
  std::deque<std::function<void()>> actions;
  bool holding = false;
  bool handling = false;
  Clock::time_point lastTurn;
  PauseSchedule pauses;
};

HeldInput held;

double pageTime(Clock::time_point time) {
  return std::chrono::duration<double, std::milli>(time.time_since_epoch()).count();
}

// Handles one item of input taken from the page.
void handle(int item) {
  const bool outer = std::exchange(held.handling, true);
  if (item == kHeldAction) {
    if (!held.actions.empty()) {
      std::function<void()> action = std::move(held.actions.front());
      held.actions.pop_front();
      action();
    }
  } else if (WebControl* control = WebControl::Of(item)) {
    control->Click();
  }
  held.handling = outer;
}

}  // namespace

// The loop never ends by itself: a page is closed by closing its tab, which ends the program
// wherever it is.
void NativeMessageLoop(Form& form) {
  scanfill_form_show(static_cast<WebControl&>(form.Native()).element());
  form.OnShown();
  while (!form.IsClosed()) {
    FlushInvalidations();
    const int item = scanfill_input_wait();
    held.lastTurn = Clock::now();
    handle(item);
  }
}

void NativeHandleEvents(const Form& form) {
  FlushInvalidations();
  if (form.IsClosed() || Clock::now() - held.lastTurn < kTurnInterval) return;
  scanfill_yield();
  held.lastTurn = Clock::now();
}

void NativeWaitUntil(const Form& form, Clock::time_point deadline) {
  // Pauses are asked for in whole milliseconds, just before this call.
  const auto length = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  // What was drawn reaches the canvas first, and the pause runs from there.
  FlushInvalidations();
  if (form.IsClosed()) return;
  scanfill_sleep_until(pageTime(held.pauses.end(length)));
  held.lastTurn = Clock::now();
}

void NativeHoldInput() {
  held.holding = true;
  held.pauses.restart();
}

void NativeReleaseInput(bool deliver) {
  held.holding = false;
  if (deliver) return;
  held.actions.clear();
  scanfill_input_drop();
}

void NativeAfterHeldInput(std::function<void()> action) {
  if (held.holding || (scanfill_input_pending() != 0 && !held.handling)) {
    held.actions.push_back(std::move(action));
    scanfill_input_post_action();
  } else {
    action();
  }
}

}  // namespace System::Windows::Forms
