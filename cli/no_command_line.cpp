#include "cli/command_line.h"

namespace Scanfill {

// The page starts the program with no command line: the form always opens.
std::optional<int> runCommandLine(int /*argc*/, char** /*argv*/) { return std::nullopt; }

}  // namespace Scanfill
