#include "platform/runtime.h"

#include <cstdlib>

namespace System {
namespace {

bool isSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

// A fill shows row by row only if every repainted row reaches the screen at once. Wayland
// compositors may hold a synchronously repainted frame back until their next frame callback,
// while an X server shows it straight away, so under Wayland the program prefers X11 through
// XWayland when it is there. A platform the user named is always kept, and a -platform
// argument overrides the variable set here anyway.
const char* Runtime::PlatformFor(const char* qtQpaPlatform, const char* waylandDisplay,
                                 const char* display) {
  if (isSet(qtQpaPlatform)) return nullptr;
  if (isSet(waylandDisplay) && isSet(display)) return "xcb";
  return nullptr;
}

Runtime::Runtime(int& argc, char** argv) {
  if (const char* platform = PlatformFor(std::getenv("QT_QPA_PLATFORM"),
                                         std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"))) {
    qputenv("QT_QPA_PLATFORM", platform);
  }
  // Each span is a repaint of one row. Through X shared memory every such repaint waits for
  // the X server to finish with the segment before the next can reuse it, a round trip that
  // adds a fifth of a millisecond to each 10 ms pause; a plain image upload does not wait.
  // The picture box repaints only what changed, so the uploads stay small.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  // Whole-number scale factors only, so that every pixel of a picture box's picture covers a
  // whole square of screen pixels on a high-density screen.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  application_ = std::make_unique<QApplication>(argc, argv);
}

Runtime::~Runtime() = default;

}  // namespace System
