#pragma once

#include "platform/object.h"

namespace System {

class Console {
 public:
  // Writes one line to the program's standard error: where it was started from a terminal or
  // console, that is where the line appears. On Windows, a program with neither gets the line
  // to the debugger's output instead; in a browser, the page shows it below the form, and the
  // browser's console has it too.
  static void WriteErrorLine(const String& line);
};

}  // namespace System
