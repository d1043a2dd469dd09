#include "platform/console.h"

#include <cstdio>

namespace System {

// One write for the whole line, so that lines from elsewhere cannot come between its parts.
void Console::WriteErrorLine(const String& line) {
  const String text = line + '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace System
