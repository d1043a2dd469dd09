#include "platform/console.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/wide_text.h"

namespace System {
namespace {

bool isOpen(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The console the program was started from, if any. A GUI program has no console of its own,
// but may attach to its parent's, once, for both its outputs.
HANDLE parentConsole() {
  static const HANDLE console = [] {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return INVALID_HANDLE_VALUE;
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
  }();
  return console;
}

// Where standard output or standard error goes, chosen at its first use. A GUI program started
// from a console has neither unless the caller redirected it; then it writes to the console it
// was started from. With neither, there is nowhere to write.
class Output {
 public:
  explicit Output(DWORD which) {
    const HANDLE own = GetStdHandle(which);
    handle_ = isOpen(own) ? own : parentConsole();
  }

  bool open() const { return handle_ != INVALID_HANDLE_VALUE; }

  bool write(std::string_view text) const {
    if (!open()) return false;
    DWORD mode = 0;
    if (GetConsoleMode(handle_, &mode)) {
      // A console shows UTF-16 as it is, whatever its code page.
      const std::wstring wide = WideText(String(text));
      DWORD written = 0;
      return WriteConsoleW(handle_, wide.data(), static_cast<DWORD>(wide.size()), &written,
                           nullptr) != 0;
    }
    // A file or a pipe gets the program's own bytes, UTF-8, and a pipe may take them in parts.
    for (std::size_t done = 0; done < text.size();) {
      const DWORD part = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1u << 30));
      DWORD written = 0;
      if (!WriteFile(handle_, text.data() + done, part, &written, nullptr) || written == 0) {
        return false;
      }
      done += written;
    }
    return true;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

const Output& standardOutput() {
  static const Output output(STD_OUTPUT_HANDLE);
  return output;
}

// Whether every write to standard output so far has been whole.
bool outputWhole = true;

}  // namespace

// Nothing is held back: each piece goes to the system as it comes.
bool Console::Write(std::string_view text) {
  outputWhole = standardOutput().write(text) && outputWhole;
  return outputWhole;
}

bool Console::Flush() { return outputWhole; }

// Lines end as Windows ends text lines, with CR LF. Where there is nowhere to write, only a
// debugger can show them.
void Console::WriteErrorLine(const String& line) {
  static const Output output(STD_ERROR_HANDLE);
  const String text = line + "\r\n";
  if (!output.open()) {
    OutputDebugStringW(WideText(text).c_str());
  } else {
    output.write(text);
  }
}

}  // namespace System
