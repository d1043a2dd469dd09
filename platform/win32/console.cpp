#include "platform/console.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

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
    if (!open()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return false;
    }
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

// The error of the first write to standard output that failed; 0 while none has.
DWORD outputError = 0;

}  // namespace

// Nothing to do: the program writes its outputs through the handles Windows keeps for them
// (GetStdHandle), never through a C library descriptor that a file opened later could take, and
// a program started without them writes to the console it was started from, if any.
void Console::OpenClosedStandardStreams() {}

// Nothing is held back: each piece goes to the system as it comes.
bool Console::Write(std::string_view text) {
  if (outputError != 0) return false;
  if (standardOutput().write(text)) return true;
  const DWORD error = GetLastError();
  outputError = error != 0 ? error : ERROR_WRITE_FAULT;
  return false;
}

bool Console::Flush() { return outputError == 0; }

// In the C library's words where it has them, as the program words the errors of files, and
// in the system's own otherwise.
std::string Console::WriteProblem() {
  switch (outputError) {
    case 0:
      return {};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::strerror(ENOSPC);
    case ERROR_INVALID_HANDLE:
      return std::strerror(EBADF);
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return std::strerror(EPIPE);
  }
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, outputError, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message =
      length > 0 ? std::string(text, length) : "error " + std::to_string(outputError);
  LocalFree(text);
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) {
    message.pop_back();
  }
  return message;
}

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
