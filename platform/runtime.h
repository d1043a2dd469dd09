#pragma once

#include <QApplication>
#include <memory>

namespace System {

// What has to be in place before the program's own code runs: the QApplication, created with
// the settings that must precede it. Lives for the whole of main().
class Runtime {
 public:
  Runtime(int& argc, char** argv);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  // The Qt platform plugin to ask for, given the environment variables QT_QPA_PLATFORM,
  // WAYLAND_DISPLAY and DISPLAY (null when unset), or null to leave the choice to Qt.
  static const char* PlatformFor(const char* qtQpaPlatform, const char* waylandDisplay,
                                 const char* display);

 private:
  std::unique_ptr<QApplication> application_;
};

}  // namespace System
