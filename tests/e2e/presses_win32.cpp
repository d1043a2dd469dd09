// presses_win32: the test of presses made during work (tests/presses_during_work.h) on the Win32
// port, in a real window: run under Wine in an X server by wine_presses_test.sh. The form's two
// buttons are pressed at points of the first piece of work the ways a Windows program is pressed:
//   the keyboard and the mouse as the user's own input, which SendInput puts where the keyboard
//     and mouse drivers put theirs, so that it reaches the form's message queue as theirs does;
//   a press from outside the user's input whose click comes later than the call: BM_CLICK
//     posted to the button, as another program may click it without waiting. A screen reader's
//     press would be IAccessible::accDoDefaultAction, which Wine's oleacc does not implement for
//     a button (it answers E_NOTIMPL);
//   a programmatic click: BM_CLICK sent to the button, which clicks it before the call returns.
// After each press the work sleeps on until the press is held, so that the next one is made
// after it in every respect.
//
//   presses_win32 RESULTS     writes "ok - ..." and "FAIL: ..." lines to RESULTS; exit status 0
//                             if all passed, 1 if not
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/held_input.h"
#include "platform/runtime.h"
#include "platform/win32/controls.h"
#include "tests/presses_during_work.h"

namespace {

using System::Windows::Forms::BusyScope;
using System::Windows::Forms::HeldInput;
using System::Windows::Forms::NativeWindow;
using Clock = std::chrono::steady_clock;

// Bounds that only a fault reaches: the window's coming up with the focus, a press's reaching
// the queue, the whole test.
constexpr std::chrono::seconds kWindowBound{20};
constexpr std::chrono::seconds kPressBound{10};
constexpr UINT kWholeTestBoundMs = 60000;

std::vector<std::string> failures;

void fail(const std::string& what) { failures.push_back(what); }

// The user's input the work's sleeps took out of the queue while the work held the thread: a
// hook sees each message as it leaves the queue.
struct Taken {
  UINT message;
  HWND window;
};
std::vector<Taken> taken;

LRESULT CALLBACK WatchQueue(int code, WPARAM removed, LPARAM lParam) {
  const MSG& message = *reinterpret_cast<const MSG*>(lParam);
  const bool input = (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) ||
                     (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST);
  if (code == HC_ACTION && removed == PM_REMOVE && input && HeldInput::Busy()) {
    taken.push_back({message.message, message.hwnd});
  }
  return CallNextHookEx(nullptr, code, removed, lParam);
}

// Whether `message` to `window` has been taken since the first `since` messages were.
bool wasTaken(UINT message, HWND window, std::size_t since) {
  for (std::size_t i = since; i < taken.size(); ++i) {
    if (taken[i].message == message && taken[i].window == window) return true;
  }
  return false;
}

// The work sleeps on until `done` says so, or the bound has passed; says whether it did.
template <class Done>
bool sleepUntil(BusyScope& busy, Done done) {
  const auto deadline = Clock::now() + kPressBound;
  while (!done() && Clock::now() < deadline) busy.Sleep(10);
  return done();
}

// Where things stood before a press of the user's input was made.
struct BeforePress {
  std::size_t waiting = HeldInput::Count();
  std::size_t taken = ::taken.size();
};

// A press of the user's input, a key or a mouse button going down and up, whose messages end
// with `last` to `window`. The work sleeps on until the port has taken that message out of the
// queue; by then both the press and the release must wait in HeldInput.
void awaitHeld(BusyScope& busy, const char* press, UINT last, HWND window,
               const BeforePress& before) {
  if (!sleepUntil(busy, [&] { return wasTaken(last, window, before.taken); })) {
    fail(std::string(press) + " never left the queue during the work");
  } else if (HeldInput::Count() < before.waiting + 2) {
    fail(std::string(press) + " was taken from the queue but does not wait");
  }
}

void keyboardSpace(BusyScope& busy, HWND focus) {
  const BeforePress before;
  INPUT keys[2]{};
  for (INPUT& key : keys) {
    key.type = INPUT_KEYBOARD;
    key.ki.wVk = VK_SPACE;
    key.ki.wScan = static_cast<WORD>(MapVirtualKeyW(VK_SPACE, MAPVK_VK_TO_VSC));
  }
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  if (SendInput(2, keys, sizeof(INPUT)) != 2) fail("SendInput refused the space bar");
  awaitHeld(busy, "the space bar", WM_KEYUP, focus, before);
}

// A click in the middle of `window`: the pointer moved there, the left button pressed and let
// go. Absolute coordinates run from 0 to 65535 across the primary display.
void mouseClick(BusyScope& busy, HWND window) {
  const BeforePress before;
  RECT bounds{};
  GetWindowRect(window, &bounds);
  const int x = (bounds.left + bounds.right) / 2;
  const int y = (bounds.top + bounds.bottom) / 2;
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT mouse[3]{};
  for (INPUT& event : mouse) event.type = INPUT_MOUSE;
  mouse[0].mi.dx = MulDiv(x, 65535, width - 1);
  mouse[0].mi.dy = MulDiv(y, 65535, height - 1);
  mouse[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  mouse[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  mouse[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  if (SendInput(3, mouse, sizeof(INPUT)) != 3) fail("SendInput refused the mouse");
  awaitHeld(busy, "the mouse's click", WM_LBUTTONUP, window, before);
}

// BM_CLICK posted: the button clicks when a sleep of the work next handles posted messages.
void postedClick(BusyScope& busy, HWND window) {
  const std::size_t before = HeldInput::Count();
  PostMessageW(window, BM_CLICK, 0, 0);
  if (!sleepUntil(busy, [&] { return HeldInput::Count() > before; })) {
    fail("the posted BM_CLICK's click does not wait");
  }
}

// BM_CLICK sent: the button has clicked, and its click waits, once the call returns.
void sentClick(HWND window) {
  const std::size_t before = HeldInput::Count();
  SendMessageW(window, BM_CLICK, 0, 0);
  if (HeldInput::Count() <= before) fail("the sent BM_CLICK's click does not wait");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: presses_win32 RESULTS\n", stderr);
    return 2;
  }
  System::Runtime runtime(argc, argv);
  HWND a = nullptr;
  HWND b = nullptr;
  Scanfill::Testing::PressesDuringWork presses([&](int sleep, BusyScope& busy) {
    switch (sleep) {
      case 1:
        keyboardSpace(busy, a);
        break;
      case 3:
        mouseClick(busy, b);
        break;
      case 5:
        postedClick(busy, b);
        break;
      case 7:
        sentClick(a);
        break;
      case 9:
        mouseClick(busy, b);
        break;
    }
  });
  a = NativeWindow(presses.A());
  b = NativeWindow(presses.B());
  const HWND form = NativeWindow(presses.Form());
  SetWindowsHookExW(WH_GETMESSAGE, WatchQueue, nullptr, GetCurrentThreadId());

  // Once the last piece of work is over nothing may wait any more, and the form is closed.
  const std::size_t expectedLines = Scanfill::Testing::ExpectedLog().size();
  std::size_t waitingAtEnd = 0;
  presses.Logged = [&](const std::string& /*line*/) {
    if (presses.Log().size() != expectedLines) return;
    waitingAtEnd = HeldInput::Count();
    PostMessageW(form, WM_CLOSE, 0, 0);
  };

  // The first piece of work begins with a click of a once the form is active with the focus
  // on a, from the message loop; the form is closed if the test has not ended well before a
  // minute.
  static const auto shown = Clock::now();
  static HWND watched[2];
  watched[0] = form;
  watched[1] = a;
  SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR timer, DWORD) {
    const bool ready = GetForegroundWindow() == watched[0] && GetFocus() == watched[1];
    if (!ready && Clock::now() - shown < kWindowBound) return;
    KillTimer(nullptr, timer);
    if (ready) {
      SendMessageW(watched[1], BM_CLICK, 0, 0);
    } else {
      fail("the form did not become active with the focus on a");
      PostMessageW(watched[0], WM_CLOSE, 0, 0);
    }
  });
  SetTimer(nullptr, 0, kWholeTestBoundMs, [](HWND, UINT, UINT_PTR, DWORD) {
    fail("the test did not end within a minute");
    PostMessageW(watched[0], WM_CLOSE, 0, 0);
  });
  System::Windows::Forms::Application::Run(presses.Form());

  for (const std::string& fault : Scanfill::Testing::Faults(presses.Log(), waitingAtEnd)) {
    fail(fault);
  }

  FILE* results = std::fopen(argv[1], "w");
  if (results == nullptr) return 1;
  for (const std::string& failure : failures) std::fprintf(results, "FAIL: %s\n", failure.c_str());
  if (failures.empty()) {
    std::fprintf(results,
                 "ok - the space bar on a, the mouse on b, a posted and a sent BM_CLICK and the "
                 "mouse on b again, made during work, each started one more piece of work "
                 "afterwards, in order: %s\n",
                 Scanfill::Testing::Joined(presses.Log()).c_str());
  }
  std::fclose(results);
  return failures.empty() ? 0 : 1;
}
