#include "platform/console.h"

#include "platform/web/page.h"

namespace System {

// A page starts the program with nothing of the kind to open.
void Console::OpenClosedStandardStreams() {}

// A page has no terminal: the line goes where the page shows standard error, and to the
// browser's console.
void Console::WriteErrorLine(const String& line) { scanfill_write_error_line(line.c_str()); }

}  // namespace System
