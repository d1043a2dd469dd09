#include "cli/command_line.h"
#include "platform/console.h"
#include "platform/runtime.h"
#include "window/winmain.h"

int main(int argc, char* argv[]) {
  // Before anything is opened: no file may take the place of a standard stream that is closed.
  System::Console::OpenClosedStandardStreams();
  // A trace, a picture, the help and the version are answered before the window system starts.
  if (const std::optional<int> status = Scanfill::runCommandLine(argc, argv)) return *status;
  System::Runtime runtime(argc, argv);
  return WinMain(nullptr, nullptr, "", 0);
}
