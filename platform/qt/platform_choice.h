#pragma once

namespace System {

// The Qt platform plugin the program asks for, given the environment variables
// QT_QPA_PLATFORM, WAYLAND_DISPLAY and DISPLAY (null when unset), or null to leave the choice
// to Qt.
const char* QtPlatformFor(const char* qtQpaPlatform, const char* waylandDisplay,
                          const char* display);

}  // namespace System
