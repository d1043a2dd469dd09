// The Win32 port's message loop, and how the form goes on handling messages while long work
// holds its thread.
#include <windows.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "platform/form.h"
#include "platform/native.h"
#include "platform/win32/controls.h"
#include "platform/win32/timer_resolution.h"

namespace System::Windows::Forms {
namespace {

using Clock = std::chrono::steady_clock;

// Every message but the user's input: sent and posted messages (the window manager's close
// request among them), timers and painting. Mouse and keyboard input stays in the queue, in
// the order it came, and the message loop handles it once the work is over.
constexpr UINT kAllButInput = PM_QS_SENDMESSAGE | PM_QS_POSTMESSAGE | PM_QS_PAINT;
// A wait wakes for those, and for new clicks and keys, in case they belong to the frame (see
// handleFrameInput); input left in the queue does not wake it again.
constexpr DWORD kWakeForAllButInput =
    QS_SENDMESSAGE | QS_POSTMESSAGE | QS_TIMER | QS_HOTKEY | QS_PAINT | QS_MOUSEBUTTON | QS_KEY;
// A call with no time left to wait, such as the one right after each pause, leaves timer
// messages to the next call that has. Windows makes one only when nothing else waits, so one
// handled a span later does no harm; but Wine tracks the mouse over the button with one every
// 10 ms, and handling it there would cost the run a few tenths of a millisecond outside its
// pauses.
constexpr UINT kAllButInputAndTimers = kAllButInput & ~(QS_TIMER << 16);

// Posted to the relay window once for each held click when the work is over.
constexpr UINT kHeldClick = WM_APP + 1;

// What holding the input takes beyond what Windows does by itself: a click that reaches a
// button meanwhile by another way than the user's input (BM_CLICK sent by another program, say)
// waits here. The work holding the thread also gets a fine timer for its pauses meanwhile.
struct InputHold {
  TimerResolution fineTimer;
  std::deque<std::function<void()>> clicks;
};

std::unique_ptr<InputHold> inputHold;
std::deque<std::function<void()>> releasedClicks;

// Raises the oldest released click, unless new work holds the input by now: then it waits for
// that to end, like any other click.
LRESULT CALLBACK RelayProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kHeldClick) return DefWindowProcW(window, message, wParam, lParam);
  if (!releasedClicks.empty()) {
    std::function<void()> click = std::move(releasedClicks.front());
    releasedClicks.pop_front();
    NativeAfterHeldInput(std::move(click));
  }
  return 0;
}

// A message-only window on which released clicks come back through whichever message loop runs
// next. Windows hands out posted messages before input, so they come before the user's held
// input, not in order with it.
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

// The user's input that belongs to the window's frame rather than to its controls: the mouse on
// the title bar, the borders and the close button, and the system keys, Alt+F4 among them. On
// Linux the window manager handles the frame itself; on Windows its input comes through the
// program's queue like the rest. Handled while work holds the thread, it lets the user close,
// move and resize the window then too, as the window manager's requests do. Returns false once
// the form is closed.
bool handleFrameInput(const Form& form) {
  constexpr std::pair<UINT, UINT> kFrameInput[] = {{WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK},
                                                   {WM_SYSKEYDOWN, WM_SYSDEADCHAR}};
  for (const auto& [first, last] : kFrameInput) {
    MSG message;
    while (PeekMessageW(&message, nullptr, first, last, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
      if (form.IsClosed()) return false;
    }
  }
  return true;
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

void NativeHandleEvents(const Form& form, Clock::time_point deadline) {
  FlushInvalidations();
  while (!form.IsClosed()) {
    // A call with time to wait, a pause, also looks for the frame's input; one with none, right
    // after a pause, leaves it for the next pause, a few milliseconds later, to spare the run
    // the calls into the window system.
    const bool waits = Clock::now() < deadline;
    if (waits && !handleFrameInput(form)) return;
    const UINT which = waits ? kAllButInput : kAllButInputAndTimers;
    MSG message;
    // Finding the queue empty is also what makes Wine show what was painted, at once rather
    // than in its next periodic burst.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | which)) {
      if (message.message == WM_QUIT) {
        // The message loop that ends with it is the outer one: it gets the message again.
        PostQuitMessage(static_cast<int>(message.wParam));
        return;
      }
      DispatchMessageW(&message);
      if (form.IsClosed()) return;
    }
    // Waits in whole milliseconds, never past the deadline; the last fraction of one is left
    // to the pause's own wait, which ends on time.
    const auto left = std::chrono::floor<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return;
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left.count()), kWakeForAllButInput,
                                0);
  }
}

void NativeHoldInput() { inputHold = std::make_unique<InputHold>(); }

void NativeReleaseInput(bool deliver) {
  if (!inputHold) return;
  std::deque<std::function<void()>> clicks = std::move(inputHold->clicks);
  inputHold.reset();
  if (!deliver) return;
  for (std::function<void()>& click : clicks) {
    releasedClicks.push_back(std::move(click));
    PostMessageW(RelayWindow(), kHeldClick, 0, 0);
  }
}

void NativeAfterHeldInput(std::function<void()> action) {
  if (inputHold) {
    inputHold->clicks.push_back(std::move(action));
  } else {
    action();
  }
}

}  // namespace System::Windows::Forms
