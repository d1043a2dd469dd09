// The Win32 port's message loop, and how the form goes on handling messages while long work
// holds its thread.
#include <windows.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "platform/form.h"
#include "platform/native.h"
#include "platform/win32/controls.h"
#include "platform/win32/sleep_until.h"
#include "platform/win32/timer_resolution.h"

namespace System::Windows::Forms {
namespace {

using Clock = std::chrono::steady_clock;

// A pause stops handling messages this long before its end and sleeps the rest: handling one
// takes well under a millisecond, and waking up for the end of the pause a little longer.
constexpr std::chrono::milliseconds kQuietEnd{2};

// Every message but the user's input: sent and posted messages (the window manager's close
// request among them), timers and painting.
constexpr UINT kAllButInput = PM_QS_SENDMESSAGE | PM_QS_POSTMESSAGE | PM_QS_PAINT;
// A call with no time left to wait, such as the one right after each pause, leaves timer
// messages to the next call that has. Windows makes one only when nothing else waits, so one
// handled a span later does no harm; but Wine tracks the mouse over the button with one every
// 10 ms, and handling it there would cost the run a few tenths of a millisecond outside its
// pauses.
constexpr UINT kAllButInputAndTimers = kAllButInput & ~(QS_TIMER << 16);
// A wait wakes for all of those and for new input, which it takes out of the queue.
constexpr DWORD kWakeForAll = QS_ALLINPUT;
// Input is taken out of the queue at most this often by calls that do not wait. Right after a
// pause, whose wait did it last a few milliseconds before its end, this spares the run a call
// into the window system per span (tens of microseconds under Wine); long work without pauses
// calls every 5 ms or so, and takes it every time.
constexpr std::chrono::milliseconds kInputInterval{4};

// Posted to the relay window when held input is to be handled.
constexpr UINT kReplay = WM_APP + 1;

// The input that belongs to the window's frame rather than to its controls: the mouse on the
// title bar, the borders and the close button, and the system keys, Alt+F4 among them. On
// Linux the window manager handles the frame itself; on Windows its input comes through the
// program's queue like the rest, and it is handled while work holds the thread, so that the
// user can close, move and resize the window then too.
bool isFrameInput(const MSG& message) {
  return (message.message >= WM_NCMOUSEMOVE && message.message <= WM_NCXBUTTONDBLCLK) ||
         (message.message >= WM_SYSKEYDOWN && message.message <= WM_SYSDEADCHAR);
}

// What waits while work holds the thread: the user's input to the program's controls, taken out
// of the message queue, and clicks that reach a button another way meanwhile (BM_CLICK sent by
// another program, say), all in one line in the order they came.
//
// Moving, sizing and the window menu run message loops of Windows' own, which read the queue
// themselves; since held input is no longer there, they cannot consume it or hand it out of
// turn, and a click they dispatch waits here like any other.
struct HeldInput {
  using Item = std::variant<MSG, std::function<void()>>;

  std::deque<Item> items;
  // The work holding the thread also gets a fine timer for its pauses.
  std::unique_ptr<TimerResolution> fineTimer;
  bool holding = false;
  bool handling = false;
  Clock::time_point inputTaken;

  void add(const MSG& message) {
    // A mouse motion adds nothing to the one just before it, so held input stays small however
    // long the work and however much the mouse moves.
    if (message.message == WM_MOUSEMOVE && !items.empty()) {
      if (MSG* last = std::get_if<MSG>(&items.back());
          last != nullptr && last->message == WM_MOUSEMOVE && last->hwnd == message.hwnd) {
        *last = message;
        return;
      }
    }
    items.emplace_back(message);
  }
};

HeldInput held;

// Whether `message` ends the message loop; if so, it is posted again for the loop it ends, the
// outer one, and whatever handles messages inside the work stops.
bool passOnQuit(const MSG& message) {
  if (message.message != WM_QUIT) return false;
  PostQuitMessage(static_cast<int>(message.wParam));
  return true;
}

// Takes the user's input out of the queue in the order it came: the frame's input is handled,
// the rest held. Returns false once the form is closed.
bool takeInput(const Form& form) {
  held.inputTaken = Clock::now();
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) {
    if (passOnQuit(message)) return false;
    if (!isFrameInput(message)) {
      held.add(message);
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
    if (form.IsClosed()) return false;
  }
  return true;
}

// Handles every message waiting but the user's input. Returns false once the form is closed.
bool handleMessages(const Form& form, UINT which) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | which)) {
    if (passOnQuit(message)) return false;
    DispatchMessageW(&message);
    if (form.IsClosed()) return false;
  }
  return true;
}

// Handles held items in order until none is left or one of them begins work that holds input
// again. The user's input goes the way the message loop would send it.
void replay() {
  while (!held.holding && !held.items.empty()) {
    HeldInput::Item item = std::move(held.items.front());
    held.items.pop_front();
    const bool outer = std::exchange(held.handling, true);
    if (MSG* message = std::get_if<MSG>(&item)) {
      const HWND dialog = GetAncestor(message->hwnd, GA_ROOT);
      if (dialog == nullptr || !IsDialogMessageW(dialog, message)) {
        TranslateMessage(message);
        DispatchMessageW(message);
      }
    } else {
      std::get<std::function<void()>>(item)();
    }
    held.handling = outer;
  }
}

LRESULT CALLBACK RelayProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kReplay) return DefWindowProcW(window, message, wParam, lParam);
  replay();
  return 0;
}

// A message-only window through which held items are handled by whichever message loop runs
// next. Windows hands out posted messages before input, so they come ahead of newer input.
HWND RelayWindow() {
  static const HWND relay = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = RelayProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"Scanfill.Relay";
    RegisterClassExW(&windowClass);
    return CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           windowClass.hInstance, nullptr);
  }();
  return relay;
}

}  // namespace

void NativeMessageLoop(Form& form) {
  const HWND window = NativeWindow(form);
  form.OnShown();
  ShowWindow(window, SW_SHOWDEFAULT);
  UpdateWindow(window);
  MSG message;
  while (!form.IsClosed()) {
    FlushInvalidations();
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) break;
    // Tab, Shift+Tab and the other dialog keys move the focus among the form's controls.
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Right after a pause this spares the run the calls into the window system that timers and
// input would take; long work without pauses gets its input taken every few milliseconds.
void NativeHandleEvents(const Form& form) {
  FlushInvalidations();
  if (form.IsClosed()) return;
  if (held.holding && Clock::now() - held.inputTaken >= kInputInterval && !takeInput(form)) return;
  // Finding the queue empty is also what makes Wine show what was painted, at once rather than
  // in its next periodic burst.
  handleMessages(form, kAllButInputAndTimers);
}

void NativeWaitUntil(const Form& form, Clock::time_point deadline) {
  const Clock::time_point quiet = deadline - kQuietEnd;
  for (;;) {
    FlushInvalidations();
    if (form.IsClosed()) return;
    if (held.holding && !takeInput(form)) return;
    if (!handleMessages(form, kAllButInput)) return;
    // Waits in whole milliseconds, never past the quiet end; the rest is left to the sleep,
    // which ends on time.
    const auto left = std::chrono::floor<std::chrono::milliseconds>(quiet - Clock::now());
    if (left.count() <= 0) break;
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left.count()), kWakeForAll, 0);
  }
  SleepUntil(deadline);
}

void NativeHoldInput() {
  held.holding = true;
  held.fineTimer = std::make_unique<TimerResolution>();
  held.inputTaken = Clock::time_point();
}

void NativeReleaseInput(bool deliver) {
  held.holding = false;
  held.fineTimer.reset();
  if (!deliver) held.items.clear();
  if (!held.items.empty()) PostMessageW(RelayWindow(), kReplay, 0, 0);
}

void NativeAfterHeldInput(std::function<void()> action) {
  if (held.holding || (!held.items.empty() && !held.handling)) {
    held.items.emplace_back(std::move(action));
  } else {
    action();
  }
}

}  // namespace System::Windows::Forms
