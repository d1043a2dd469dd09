#include "platform/console.h"

#include <cstdio>

namespace System {

bool Console::Write(std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

bool Console::Flush() { return std::fflush(stdout) == 0 && std::ferror(stdout) == 0; }

// One write for the whole line, so that lines from elsewhere cannot come between its parts.
void Console::WriteErrorLine(const String& line) {
  const String text = line + '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace System
