// winprobe: the Windows side of the end-to-end test, run under Wine beside the program. It does
// what only another Windows program can: clicks a button the way other programs do, with
// BM_CLICK rather than through the user's input; reads a window's status text and where its
// parts are on the screen; and holds a file open so that nobody else can open it. Results go to
// a file, since the output of a program under Wine must not be read through a pipe.
//
//   winprobe click TITLE TEXT     clicks the button showing TEXT in the top-level window TITLE,
//                                 and returns once the program has handled the click
//   winprobe status TITLE FILE    writes the text of the window's status line (its static text
//                                 control) to FILE, as UTF-8
//   winprobe where TITLE FILE     writes "CX CY CW CH TX TY" to FILE: the window's client area
//                                 in screen coordinates, and a point on its title bar
//   winprobe lock FILE MARK       opens FILE sharing nothing, then makes the file MARK and keeps
//                                 FILE open until MARK is removed (at most a minute)
//   winprobe dpi TITLE DPI        tells the window what Windows tells it when it is moved to a
//                                 display of DPI dots per inch, and returns once it has handled
//                                 that
//
// Exit status: 0 done, 1 no such window, control or file, or no answer within 5 s; 2 bad usage.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

int usage() {
  std::fputs(
      "usage: winprobe click TITLE TEXT | status TITLE FILE | where TITLE FILE | lock FILE MARK |\n"
      "       dpi TITLE DPI\n",
      stderr);
  return 2;
}

HWND findWindow(const char* title) {
  const HWND window = FindWindowA(nullptr, title);
  if (window == nullptr) std::fprintf(stderr, "winprobe: no window \"%s\"\n", title);
  return window;
}

bool writeFile(const char* path, const std::string& text) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

int click(const char* title, const char* text) {
  const HWND window = findWindow(title);
  // By text alone: the button's class name depends on the version of the common controls.
  const HWND button = window == nullptr ? nullptr : FindWindowExA(window, nullptr, nullptr, text);
  if (button == nullptr) return 1;
  DWORD_PTR result = 0;
  if (SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, 5000, &result) == 0) {
    std::fputs("winprobe: the program did not handle the click within 5 s\n", stderr);
    return 1;
  }
  return 0;
}

int status(const char* title, const char* path) {
  const HWND window = findWindow(title);
  const HWND label =
      window == nullptr ? nullptr : FindWindowExW(window, nullptr, L"Static", nullptr);
  if (label == nullptr) return 1;
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(label)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(label, text.data(), static_cast<int>(text.size()))));
  std::string utf8(
      static_cast<std::size_t>(WideCharToMultiByte(
          CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr)),
      '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                      static_cast<int>(utf8.size()), nullptr, nullptr);
  return writeFile(path, utf8) ? 0 : 1;
}

// The title bar is what lies above the client area inside the frame; its middle, where the
// window answers that the point is its caption, is where a person grabs it.
int where(const char* title, const char* path) {
  const HWND window = findWindow(title);
  if (window == nullptr) return 1;
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT frame{};
  GetWindowRect(window, &frame);
  const LONG x = (frame.left + frame.right) / 2;
  LONG y = frame.top;
  while (y < origin.y && SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) != HTCAPTION) {
    ++y;
  }
  if (y >= origin.y) {
    std::fputs("winprobe: found no title bar\n", stderr);
    return 1;
  }
  // The middle of the caption's rows.
  LONG bottom = y;
  while (bottom + 1 < origin.y &&
         SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, bottom + 1)) == HTCAPTION) {
    ++bottom;
  }
  char text[128];
  std::snprintf(text, sizeof text, "%ld %ld %ld %ld %ld %ld\n", origin.x, origin.y, client.right,
                client.bottom, x, (y + bottom) / 2);
  return writeFile(path, text) ? 0 : 1;
}

// The mark tells the test when the file is held, and the test tells when to let it go, so that
// neither has to guess how long the other takes.
int lock(const char* path, const char* mark) {
  const HANDLE file = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "winprobe: cannot open %s\n", path);
    return 1;
  }
  if (!writeFile(mark, "held\n")) {
    std::fprintf(stderr, "winprobe: cannot make %s\n", mark);
    CloseHandle(file);
    return 1;
  }
  for (int waited = 0; waited < 60000 && GetFileAttributesA(mark) != INVALID_FILE_ATTRIBUTES;
       waited += 10) {
    Sleep(10);
  }
  CloseHandle(file);
  return 0;
}

// Windows first asks the window with WM_GETDPISCALEDSIZE what size it will take at the new DPI,
// then sends WM_DPICHANGED suggesting a place of that size where its top-left corner is now.
// Wine moves no window between displays of different DPI, so this is the only way to see the
// program follow one there. Both messages point at a size or a rectangle, which must lie in the
// program's own memory.
int dpi(const char* title, const char* dots) {
  const HWND window = findWindow(title);
  if (window == nullptr) return 1;
  const auto newDpi = static_cast<WORD>(std::strtoul(dots, nullptr, 10));
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  const HANDLE process =
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id);
  if (process == nullptr) {
    std::fputs("winprobe: cannot reach the program's memory\n", stderr);
    return 1;
  }
  void* shared = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  RECT frame{};
  GetWindowRect(window, &frame);
  SIZE size{frame.right - frame.left, frame.bottom - frame.top};
  DWORD_PTR result = 0;
  bool done = shared != nullptr &&
              WriteProcessMemory(process, shared, &size, sizeof size, nullptr) &&
              SendMessageTimeoutW(window, WM_GETDPISCALEDSIZE, newDpi,
                                  reinterpret_cast<LPARAM>(shared), SMTO_NORMAL, 5000, &result) &&
              ReadProcessMemory(process, shared, &size, sizeof size, nullptr);
  const RECT suggested{frame.left, frame.top, frame.left + size.cx, frame.top + size.cy};
  done = done && WriteProcessMemory(process, shared, &suggested, sizeof suggested, nullptr) &&
         SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi),
                             reinterpret_cast<LPARAM>(shared), SMTO_NORMAL, 5000, &result);
  if (shared != nullptr) VirtualFreeEx(process, shared, 0, MEM_RELEASE);
  CloseHandle(process);
  if (!done) std::fputs("winprobe: the program did not take the new DPI within 5 s\n", stderr);
  return done ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return usage();
  const std::string command = argv[1];
  if (command == "click") return click(argv[2], argv[3]);
  if (command == "status") return status(argv[2], argv[3]);
  if (command == "where") return where(argv[2], argv[3]);
  if (command == "lock") return lock(argv[2], argv[3]);
  if (command == "dpi") return dpi(argv[2], argv[3]);
  return usage();
}
