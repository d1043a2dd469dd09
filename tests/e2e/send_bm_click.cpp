// send_bm_click: clicks a button in another program's window the way other programs do, with
// BM_CLICK rather than through the user's input, for the end-to-end test of the Windows program.
//
//   send_bm_click TITLE TEXT   clicks the button showing TEXT in the top-level window titled
//                              TITLE, and returns once the program has handled the click
//
// Exit status: 0 clicked, 1 no such window or button, or no answer within 5 s; 2 bad usage.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: send_bm_click TITLE TEXT\n", stderr);
    return 2;
  }
  const HWND window = FindWindowA(nullptr, argv[1]);
  // By text alone: the button's class name depends on the version of the common controls.
  const HWND button =
      window == nullptr ? nullptr : FindWindowExA(window, nullptr, nullptr, argv[2]);
  if (button == nullptr) {
    std::fprintf(stderr, "send_bm_click: no button \"%s\" in a window \"%s\"\n", argv[2], argv[1]);
    return 1;
  }
  DWORD_PTR result = 0;
  if (SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, 5000, &result) == 0) {
    std::fputs("send_bm_click: the program did not handle the click within 5 s\n", stderr);
    return 1;
  }
  return 0;
}
