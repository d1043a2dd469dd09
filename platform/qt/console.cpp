#include "platform/console.h"

#include <iostream>

namespace System {

void Console::WriteErrorLine(const String& line) { std::cerr << line << '\n'; }

}  // namespace System
