#include "platform/runtime.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

namespace System {

// The common controls come in version 6, with the system's look, as the program's manifest
// asks (platform/win32/scanfill.manifest.in); they are made ready before any window.
struct Runtime::Native {};

Runtime::Runtime(int& /*argc*/, char** /*argv*/) : native_(std::make_unique<Native>()) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);
}

Runtime::~Runtime() = default;

// A Windows program has no options of its toolkit's.
int Runtime::ToolkitOption(int /*argc*/, const char* const* /*argv*/, int /*i*/) { return 0; }

}  // namespace System
