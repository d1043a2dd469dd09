#include "platform/runtime.h"

#include <QApplication>
#include <cstdlib>

#include "platform/qt/platform_choice.h"

namespace System {
namespace {

bool isSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

// A fill shows row by row only if every repainted row reaches the screen at once. Wayland
// compositors may hold a repainted frame back until their next frame callback, while an X
// server shows it straight away, so under Wayland the program prefers X11 through XWayland
// when it is there. A platform the user named is always kept, and a -platform argument
// overrides the variable set here anyway.
const char* QtPlatformFor(const char* qtQpaPlatform, const char* waylandDisplay,
                          const char* display) {
  if (isSet(qtQpaPlatform)) return nullptr;
  if (isSet(waylandDisplay) && isSet(display)) return "xcb";
  return nullptr;
}

struct Runtime::Native {
  std::unique_ptr<QApplication> application;
};

Runtime::Runtime(int& argc, char** argv) : native_(std::make_unique<Native>()) {
  if (const char* platform = QtPlatformFor(
          std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"))) {
    qputenv("QT_QPA_PLATFORM", platform);
  }
  // Whole-number scale factors only, so that every pixel of a picture box's picture covers a
  // whole square of screen pixels on a high-density screen.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  native_->application = std::make_unique<QApplication>(argc, argv);
}

Runtime::~Runtime() = default;

}  // namespace System
