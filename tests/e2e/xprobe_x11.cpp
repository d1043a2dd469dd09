// The X11 helpers the probe's commands share.
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "tests/e2e/xprobe.h"

namespace xprobe {

// The one server connection that the helpers in this namespace share. It has to be opened before
// any of them that talks to the server is called.
Display* display = nullptr;

int lastError = 0;

// Xlib's default handler ends the program on a protocol error. This one keeps the error code and
// returns, so a call on a window that has just vanished can simply report failure.
int rememberError(Display*, XErrorEvent* event) {
  lastError = event->error_code;
  return 0;
}

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void usage() {
  std::fputs("usage: see the comment at the top of xprobe.cpp\n", stderr);
  std::exit(2);
}

long number(const char* text) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  // Empty text needs its own test, because strtol then leaves end on the terminating zero, just as
  // after a full parse. "12x" leaves end on the x and is refused.
  if (*text == '\0' || *end != '\0') usage();
  return value;
}

unsigned long colour(const char* text) {
  char* end = nullptr;
  unsigned long value = std::strtoul(text, &end, 16);
  if (std::string(text).size() != 6 || *end != '\0') usage();
  return value;
}

std::string property(Window window, const char* name) {
  Atom type;
  int format;
  unsigned long count, remaining;
  unsigned char* data = nullptr;
  std::string text;
  // The length counts 32-bit units, so at most 4096 bytes of the value are fetched. A missing
  // property yields empty text.
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False,
                         AnyPropertyType, &type, &format, &count, &remaining, &data) == Success &&
      data != nullptr) {
    if (format == 8) text.assign(reinterpret_cast<char*>(data), count);
    // Xlib hands format 32 items over as C longs, even where a long has 64 bits. Only the first is
    // used, as decimal text, which lets find compare a process id as a string.
    if (format == 32 && count > 0) text = std::to_string(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
  }
  return text;
}

bool viewable(Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

namespace {

// Searches depth first, a window before its children, and the first match wins. An empty pid
// matches every process. A window that fails the test still has its children searched.
std::optional<Window> find(Window under, const std::string& title, const std::string& pid,
                           bool mustBeViewable) {
  if ((!mustBeViewable || viewable(under)) && property(under, "WM_NAME") == title &&
      (pid.empty() || property(under, "_NET_WM_PID") == pid))
    return under;
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  // A failed query ends only this branch; the caller goes on with the next sibling.
  if (!XQueryTree(display, under, &root, &parent, &children, &count)) return std::nullopt;
  std::optional<Window> found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    found = find(children[i], title, pid, mustBeViewable);
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

std::optional<Window> findViewable(Window under, const std::string& title, const std::string& pid) {
  return find(under, title, pid, true);
}

std::optional<Window> findWindow(Window under, const std::string& title, const std::string& pid) {
  return find(under, title, pid, false);
}

std::optional<Window> waitForWindow(const std::string& title, const std::string& pid,
                                    double timeoutMs) {
  auto start = Clock::now();
  while (true) {
    if (auto window = findViewable(DefaultRootWindow(display), title, pid)) return window;
    // Checked after the search, so even a timeout of 0 looks once.
    if (millisecondsSince(start) > timeoutMs) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// The client area of a window in root coordinates.
Rect clientArea(Window window) {
  XWindowAttributes attributes;
  Window child;
  Rect area{0, 0, 0, 0};
  if (!XGetWindowAttributes(display, window, &attributes)) return area;
  // The attributes give a position relative to the parent, which may be a window manager's frame,
  // so the origin is translated to the root instead.
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &area.x, &area.y,
                        &child);
  area.width = attributes.width;
  area.height = attributes.height;
  return area;
}

// The pixels of a rectangle given in client coordinates, read from the screen as it is shown,
// as 0xRRGGBB values, row by row. One XGetImage request, so the server answers with one
// consistent picture even while the program keeps drawing.
std::vector<unsigned long> readPixels(Window window, Rect rect) {
  Rect area = clientArea(window);
  XImage* image = XGetImage(display, DefaultRootWindow(display), area.x + rect.x, area.y + rect.y,
                            rect.width, rect.height, AllPlanes, ZPixmap);
  if (image == nullptr) {
    std::fputs("xprobe: cannot read the screen there\n", stderr);
    std::exit(2);
  }
  std::vector<unsigned long> pixels;
  // Pixel (x, y) lands at index y * width + x: with width 3, (1, 2) is element 7. The mask drops
  // bits above the colour, so 0xff336699 becomes 0x336699.
  for (int y = 0; y < rect.height; ++y)
    for (int x = 0; x < rect.width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xffffff);
  XDestroyImage(image);
  return pixels;
}

unsigned long readPixel(Window window, int x, int y) {
  return readPixels(window, {x, y, 1, 1}).front();
}

// Time counts from the caller's start, not from this call. A pixel that already matches succeeds
// even after the timeout.
bool waitForPixel(Window window, int x, int y, unsigned long wanted, Clock::time_point start,
                  double timeoutMs) {
  while (readPixel(window, x, y) != wanted) {
    if (millisecondsSince(start) > timeoutMs) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

void click(Window window, int x, int y) { press(window, x, y, std::chrono::milliseconds(0)); }

void press(Window window, int x, int y, std::chrono::milliseconds hold) {
  Rect area = clientArea(window);
  XTestFakeMotionEvent(display, DefaultScreen(display), area.x + x, area.y + y, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  if (hold.count() > 0) {
    // Without this the press could stay in Xlib's output buffer during the sleep and reach the
    // server together with the release.
    XSync(display, False);
    std::this_thread::sleep_for(hold);
  }
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
}

}  // namespace xprobe
