#include "platform/runtime.h"

#include "platform/web/page.h"

namespace System {

// The page's own controls, outside the form: the editor, the file chooser, the drop target and
// the link put the data file's bytes in place, which the next press then reads. They start with
// the program, before the form shows, so the data file is in place before any press.
struct Runtime::Native {};

Runtime::Runtime(int& /*argc*/, char** /*argv*/) : native_(std::make_unique<Native>()) {
  scanfill_page_open();
}

Runtime::~Runtime() = default;

// The page starts the program with no arguments.
int Runtime::ToolkitOption(int /*argc*/, const char* const* /*argv*/, int /*i*/) { return 0; }

}  // namespace System
