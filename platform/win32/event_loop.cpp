// The Win32 port's message loop, how the form stays alive while work holds its thread, and how
// the user's input is taken aside meanwhile.
#include <windows.h>

#include <chrono>
#include <memory>

#include "platform/form.h"
#include "platform/held_input.h"
#include "platform/native.h"
#include "platform/win32/controls.h"
#include "platform/win32/sleep_until.h"
#include "platform/win32/timer_resolution.h"

namespace System::Windows::Forms {
namespace {

using Clock = std::chrono::steady_clock;

// A sleep stops handling messages this long before its end and sleeps the rest: handling one
// takes well under a millisecond, and waking up for the end of the sleep a little longer.
constexpr std::chrono::milliseconds kQuietEnd{2};

// Every message but the user's input: sent and posted messages (the window manager's close
// request among them), timers and painting.
constexpr UINT kAllButInput = PM_QS_SENDMESSAGE | PM_QS_POSTMESSAGE | PM_QS_PAINT;
// A call with no time left to wait, such as the one right after each sleep, leaves timer
// messages to the next call that has. Windows makes one only when nothing else waits, so one
// handled a span later does no harm; but Wine tracks the mouse over the button with one every
// 10 ms, and handling it there would cost the run a few tenths of a millisecond outside its
// sleeps.
constexpr UINT kAllButInputAndTimers = kAllButInput & ~(QS_TIMER << 16);
// A wait wakes for all of those and for new input, which it takes out of the queue.
constexpr DWORD kWakeForAll = QS_ALLINPUT;
// Input is taken out of the queue at most this often by keep-alive calls. Right after a sleep,
// whose wait did it last a few milliseconds before its end, this spares the run a call into the
// window system per span (tens of microseconds under Wine); long work without sleeps keeps the
// form alive every 5 ms or so, and takes it every time.
constexpr std::chrono::milliseconds kInputInterval{4};

// Posted to the relay window when held input is to be handed on.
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

// While input is taken aside, it leaves the message queue for HeldInput as soon as the work
// lends the thread to the form. Moving, sizing and the window menu run message loops of
// Windows' own, which read the queue themselves; since held input is no longer there, they
// cannot consume it or hand it out of turn, and a click they dispatch waits like any other.
struct Taking {
  bool on = false;
  // The work's sleeps also get a fine timer meanwhile.
  std::unique_ptr<TimerResolution> fineTimer;
  Clock::time_point last;
};

Taking taking;

// Hands held input on the way the message loop would have sent it.
void deliver(MSG message) {
  const HWND dialog = GetAncestor(message.hwnd, GA_ROOT);
  if (dialog == nullptr || !IsDialogMessageW(dialog, &message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // A key posts its characters to the queue as it is translated. They are handed on at once,
  // right after it, as they would have come; left in the queue, they would be taken aside behind
  // newer input should the next item begin work.
  if (message.message != WM_KEYDOWN) return;
  MSG character;
  while (PeekMessageW(&character, message.hwnd, WM_CHAR, WM_DEADCHAR, PM_REMOVE)) {
    deliver(character);
  }
}

// Whether `message` ends the message loop; if so, it is posted again for the loop it ends, the
// outer one, and whatever handles messages inside the work stops.
bool passOnQuit(const MSG& message) {
  if (message.message != WM_QUIT) return false;
  PostQuitMessage(static_cast<int>(message.wParam));
  return true;
}

// Takes the user's input out of the queue in the order it came: the frame's input is handled,
// the rest goes to HeldInput. Returns false once the form is closed.
bool takeInput(const Form& form) {
  taking.last = Clock::now();
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) {
    if (passOnQuit(message)) return false;
    if (!isFrameInput(message)) {
      // A mouse motion adds nothing to the one just before it over the same window.
      const void* mergeKey = message.message == WM_MOUSEMOVE ? message.hwnd : nullptr;
      HeldInput::Add({[message] { deliver(message); }, mergeKey});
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

LRESULT CALLBACK RelayProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kReplay) return DefWindowProcW(window, message, wParam, lParam);
  HeldInput::Replay();
  return 0;
}

// A message-only window through which held input is handed on by whichever message loop runs
// next. Windows hands out posted messages before input, so it comes ahead of newer input.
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

// Right after a sleep this spares the run the calls into the window system that timers and
// input would take; long work without sleeps gets its input taken every few milliseconds.
void NativeKeepAlive(const Form& form) {
  FlushInvalidations();
  if (form.IsClosed()) return;
  if (taking.on && Clock::now() - taking.last >= kInputInterval && !takeInput(form)) return;
  // Finding the queue empty is also what makes Wine show what was painted, at once rather than
  // in its next periodic burst.
  handleMessages(form, kAllButInputAndTimers);
}

// The window paints what was drawn when it next handles its messages, in the sleep.
void NativeFlushDrawing() { FlushInvalidations(); }

void NativeSleepUntil(const Form& form, Clock::time_point deadline) {
  const Clock::time_point quiet = deadline - kQuietEnd;
  for (;;) {
    FlushInvalidations();
    if (form.IsClosed()) return;
    if (taking.on && !takeInput(form)) return;
    if (!handleMessages(form, kAllButInput)) return;
    // Waits in whole milliseconds, never past the quiet end; the rest is left to the sleep,
    // which ends on time.
    const auto left = std::chrono::floor<std::chrono::milliseconds>(quiet - Clock::now());
    if (left.count() <= 0) break;
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left.count()), kWakeForAll, 0);
  }
  SleepUntil(deadline);
}

bool NativeSleepsKeepSchedule() { return false; }

// The desktop shows the run in its window alone.
Scanfill::RunFollower* NativeRunFollower() { return nullptr; }

void NativeTakeInput(bool take) {
  taking.on = take;
  taking.fineTimer = take ? std::make_unique<TimerResolution>() : nullptr;
  taking.last = Clock::time_point();
}

void NativeWakeForReplay() { PostMessageW(RelayWindow(), kReplay, 0, 0); }

}  // namespace System::Windows::Forms
