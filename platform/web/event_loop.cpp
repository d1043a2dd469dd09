// The web port's message loop, and how the form stays alive while work holds its thread.
//
// The browser runs the page's scripts and its own work (input, layout, painting, scrolling) on
// one thread, the one the program runs on. The program keeps its blocking shape all the same:
// where it waits, for input or for the end of a sleep, its stack is put aside and the browser
// has its turn, and the program carries on where it was once the wait is over (Asyncify; see
// page.js). Input that comes meanwhile waits in the page, in the order it came, and only the
// message loop takes it, one item at a time: the page itself holds the user's input aside, so
// nothing of it ever reaches HeldInput, and a click during a run is handled once the run is
// over, never inside it.
#include <chrono>

#include "platform/form.h"
#include "platform/held_input.h"
#include "platform/native.h"
#include "platform/web/controls.h"
#include "platform/web/page.h"

namespace System::Windows::Forms {
namespace {

using Clock = std::chrono::steady_clock;

// Work that does not sleep keeps the page alive at most this often; more often would only add
// the cost of the browser's turn, a few tens of microseconds each. Right after a sleep, which has
// just given the browser its turn, that is not at all.
constexpr std::chrono::milliseconds kKeepAliveInterval{2};

Clock::time_point lastKeepAlive;

double pageTime(Clock::time_point time) {
  return std::chrono::duration<double, std::milli>(time.time_since_epoch()).count();
}

}  // namespace

// The loop never ends by itself: a page is closed by closing its tab, which ends the program
// wherever it is.
void NativeMessageLoop(Form& form) {
  scanfill_form_show(static_cast<WebControl&>(form.Native()).element());
  form.OnShown();
  while (!form.IsClosed()) {
    HeldInput::Replay();
    FlushInvalidations();
    const int clicked = scanfill_input_wait();
    lastKeepAlive = Clock::now();
    if (WebControl* control = WebControl::Of(clicked)) control->Click();
  }
}

void NativeKeepAlive(const Form& form) {
  FlushInvalidations();
  if (form.IsClosed() || Clock::now() - lastKeepAlive < kKeepAliveInterval) return;
  scanfill_keep_alive();
  lastKeepAlive = Clock::now();
}

// What was drawn reaches the canvas at once: the paint is a copy into it.
void NativeFlushDrawing() { FlushInvalidations(); }

// What was drawn has reached the canvas already (NativeFlushDrawing), and nothing draws while the
// page has its turn.
void NativeSleepUntil(const Form& form, Clock::time_point deadline) {
  if (form.IsClosed()) return;
  scanfill_sleep_until(pageTime(deadline));
  lastKeepAlive = Clock::now();
}

// The browser's timers wake a page late; the program's sleeps make up for it (SleepClock).
bool NativeSleepsKeepSchedule() { return true; }

// The page keeps input aside by itself until the message loop asks for it, so none ever waits in
// HeldInput, and the port is asked to take input exactly while work holds the program: the page
// shows that work.
void NativeTakeInput(bool take) { scanfill_page_busy(take ? 1 : 0); }

// The message loop hands on whatever waits before it takes anything new from the page.
void NativeWakeForReplay() {}

}  // namespace System::Windows::Forms
