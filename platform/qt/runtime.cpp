#include "platform/runtime.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fill/shown_text.h"
#include "platform/console.h"
#include "platform/qt/platform_choice.h"

namespace System {
namespace {

bool isSet(const char* value) { return value != nullptr && *value != '\0'; }

// Whether a platform was named on the command line; Qt reads "-platform NAME", with one dash
// or two.
bool platformArgument(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
      return true;
    }
  }
  return false;
}

// Whether a Wayland compositor takes a connection at WAYLAND_DISPLAY: a socket of that name in
// XDG_RUNTIME_DIR, or at that path if it is absolute, as the Wayland client library finds it.
// A socket left behind by a compositor that has ended refuses the connection. A connection a
// compositor handed over in WAYLAND_SOCKET is left alone: only Qt may read from it.
bool waylandAnswers() {
  if (isSet(std::getenv("WAYLAND_SOCKET"))) return true;
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (!isSet(name)) return false;
  std::string path = name;
  if (name[0] != '/') {
    const char* directory = std::getenv("XDG_RUNTIME_DIR");
    if (!isSet(directory)) return false;
    path = std::string(directory) + "/" + name;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connection < 0) return false;
  bool answered =
      connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(connection);
  return answered;
}

// Whether Qt's platform plugin for Wayland is installed where Qt looks for plugins (Debian's
// package qt6-wayland holds it; the program's package only recommends it).
bool waylandPluginInstalled() {
  QStringList directories{QLibraryInfo::path(QLibraryInfo::PluginsPath)};
  directories +=
      qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
  for (const QString& directory : directories) {
    QDir platforms(directory + "/platforms");
    if (!platforms.entryList({"libqwayland*"}, QDir::Files).isEmpty()) return true;
  }
  return false;
}

// Whether an X server takes a connection at DISPLAY, with the authorization Qt will use.
bool xAnswers() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  bool answered = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answered;
}

// The variable's value comes from outside: what a terminal would act on is escaped.
std::string described(const char* variable) {
  const char* value = std::getenv(variable);
  return isSet(value) ? std::string(variable) + "=" + Scanfill::escapeForDisplay(value)
                      : std::string(variable) + " not set";
}

// The line that says why no window can be shown.
std::string problemLine(QtPlatformChoice::Problem problem) {
  const std::string wayland = "Wayland (" + described("WAYLAND_DISPLAY") + ")";
  const std::string x = "X (" + described("DISPLAY") + ")";
  if (problem == QtPlatformChoice::Problem::kNoWaylandPlugin) {
    return "scanfill: cannot show the window: " + wayland +
           " answers, but Qt's Wayland plugin (package qt6-wayland) is not installed, and " + x +
           " does not answer";
  }
  return "scanfill: cannot show the window: neither " + wayland + " nor " + x + " answers";
}

}  // namespace

// Wayland, where a compositor answers, and X otherwise; X through XWayland only when Qt cannot
// use Wayland. Measured under weston (docs/PERFORMANCE.md), a native window commits every span
// to the compositor as it is drawn, 10 ms apart, none of them held back by a frame callback,
// while XWayland commits the window only at the compositor's frame callbacks, 25 ms apart on
// weston's headless output, two or three spans at a time. At an output scale of 2 the native
// window draws each picture pixel as a crisp 2 x 2 block, while the compositor enlarges the
// XWayland window and blurs every edge of the picture. A platform the user named is kept.
QtPlatformChoice QtPlatformFor(bool userNamedOne, bool waylandAnswers, bool waylandPlugin,
                               bool xAnswers) {
  using Problem = QtPlatformChoice::Problem;
  if (userNamedOne) return {nullptr, Problem::kNone};
  // Should the plugin fail on this compositor after all, Qt tries X next.
  if (waylandAnswers && waylandPlugin) return {"wayland;xcb", Problem::kNone};
  if (xAnswers) return {"xcb", Problem::kNone};
  return {nullptr, waylandAnswers ? Problem::kNoWaylandPlugin : Problem::kNoDisplay};
}

struct Runtime::Native {
  std::unique_ptr<QApplication> application;
};

Runtime::Runtime(int& argc, char** argv) : native_(std::make_unique<Native>()) {
  const bool named = isSet(std::getenv("QT_QPA_PLATFORM")) || platformArgument(argc, argv);
  const bool wayland = !named && waylandAnswers();
  const bool plugin = wayland && waylandPluginInstalled();
  // X is asked only when it is needed: a DISPLAY on a host that has gone away can keep a
  // connection waiting for minutes.
  const bool x = !named && !(wayland && plugin) && xAnswers();
  const QtPlatformChoice choice = QtPlatformFor(named, wayland, plugin, x);
  if (choice.problem != QtPlatformChoice::Problem::kNone) {
    Console::WriteErrorLine(problemLine(choice.problem));
    std::exit(EXIT_FAILURE);
  }
  if (choice.platform != nullptr) qputenv("QT_QPA_PLATFORM", choice.platform);
  // Whole-number scale factors only, so that every pixel of a picture box's picture covers a
  // whole square of screen pixels on a high-density screen.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  native_->application = std::make_unique<QApplication>(argc, argv);
}

Runtime::~Runtime() = default;

// The options every Qt program takes, as Qt's documentation lists them for QGuiApplication and
// QApplication on Linux. Qt reads them with one dash or two.
int Runtime::ToolkitOption(int argc, const char* const* argv, int i) {
  std::string_view argument = argv[i];
  if (argument.starts_with("--")) argument.remove_prefix(1);
  if (!argument.starts_with("-")) return 0;
  argument.remove_prefix(1);
  static constexpr std::string_view kWithValue[] = {
      "platform",        "platformpluginpath", "platformtheme", "plugin",
      "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
      "display",         "geometry",           "style",         "stylesheet"};
  static constexpr std::string_view kAlone[] = {"reverse", "widgetcount"};
  static constexpr std::string_view kValueAfterEquals[] = {
      "style=", "stylesheet=", "qmljsdebugger="};
  for (const std::string_view name : kWithValue) {
    // Qt takes the next argument as the value, whatever it is; one that is missing is ignored.
    if (argument == name) return i + 1 < argc ? 2 : 1;
  }
  for (const std::string_view name : kAlone) {
    if (argument == name) return 1;
  }
  for (const std::string_view prefix : kValueAfterEquals) {
    if (argument.starts_with(prefix)) return 1;
  }
  return 0;
}

}  // namespace System
