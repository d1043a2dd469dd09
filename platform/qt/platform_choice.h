#pragma once

namespace System {

// What the program asks Qt for, or why it cannot show its window.
struct QtPlatformChoice {
  enum class Problem {
    kNone,
    // Neither a Wayland compositor nor an X server answers.
    kNoDisplay,
    // Only a Wayland compositor answers, and Qt's plugin for Wayland is not installed.
    kNoWaylandPlugin,
  };
  // The value for QT_QPA_PLATFORM, or null to leave it as it is.
  const char* platform;
  Problem problem;
};

// The choice, given whether the user named a platform (QT_QPA_PLATFORM or -platform), whether
// a Wayland compositor answers at WAYLAND_DISPLAY, whether Qt's Wayland plugin is installed, and
// whether an X server answers at DISPLAY. X need not be asked when Wayland can be used.
QtPlatformChoice QtPlatformFor(bool userNamedOne, bool waylandAnswers, bool waylandPlugin,
                               bool xAnswers);

}  // namespace System
