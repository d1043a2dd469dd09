#pragma once

#include <optional>

namespace Scanfill {

// Answers a command line that asks for something other than the window: a trace, a picture, the
// help, the version, or a command line the program cannot follow. Nothing of the window system
// starts for these, so none needs a display. Returns the program's exit status then; returns
// nothing when the window is to open, the platform's own options left in argv for it.
std::optional<int> runCommandLine(int argc, char** argv);

}  // namespace Scanfill
