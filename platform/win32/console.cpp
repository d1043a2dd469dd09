#include "platform/console.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace System {
namespace {

// Where the lines go, chosen at the first one. A GUI program started from a console has no
// standard error of its own unless the caller redirected it; the console it was started from is
// its parent's, which it can attach to. With neither, only a debugger can show the lines.
class ErrorOutput {
 public:
  ErrorOutput() {
    const HANDLE standardError = GetStdHandle(STD_ERROR_HANDLE);
    if (standardError != nullptr && standardError != INVALID_HANDLE_VALUE &&
        GetFileType(standardError) != FILE_TYPE_UNKNOWN) {
      handle_ = standardError;
    } else if (AttachConsole(ATTACH_PARENT_PROCESS)) {
      handle_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    }
  }

  void writeLine(const String& line) const {
    const String text = line + "\r\n";
    DWORD mode = 0;
    DWORD written = 0;
    if (handle_ == INVALID_HANDLE_VALUE) {
      OutputDebugStringW(WideText(text).c_str());
    } else if (GetConsoleMode(handle_, &mode)) {
      // A console shows UTF-16 as it is, whatever its code page.
      const std::wstring wide = WideText(text);
      WriteConsoleW(handle_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
      // A file or a pipe gets the program's own text, UTF-8.
      WriteFile(handle_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace

void Console::WriteErrorLine(const String& line) {
  static const ErrorOutput output;
  output.writeLine(line);
}

}  // namespace System
