// xprobe: looks at and drives a program's window through the X server, the way a person at the
// screen would. It finds a top-level window by title, clicks with XTest (so the events travel
// through the server and any window manager), reads pixels of the screen with XGetImage, and
// times what appears. Coordinates given to it are relative to the window's client area; colours
// are six hex digits, "ff0000" for pure red.
//
//   xprobe find TITLE [PID] [TIMEOUT_MS]        -> "ID X Y W H": client area in root coordinates
//   xprobe frame ID                              -> "X Y W H" of the frame that holds ID
//   xprobe start TITLE TIMEOUT_MS PROGRAM [ARG]  -> "PID VIEWABLE_MS PAINTED_MS"
//   xprobe click ID X Y
//   xprobe press ID X Y HOLD_MS                  -> presses the first button at X,Y, holds it
//                                                   HOLD_MS, releases it
//   xprobe settle ID BX BY BW BH OX OY TIMEOUT_MS [AX AY AW AH]
//                                                -> "MS same|changed" once the program has
//                                                   handled all input given before (see below)
//   xprobe wait ID X Y COLOUR TIMEOUT_MS         -> milliseconds until the pixel has COLOUR
//   xprobe time ID X Y TIMEOUT_MS [PX PY COLOUR]...
//                                                -> clicks X,Y, then waits for each pixel in
//                                                   turn; one line per pixel: ms since the click
//   xprobe runs ID X Y W H                       -> "ROW X0 X1 COLOUR" per run of non-white
//                                                   pixels, relative to X,Y
//   xprobe waitmap ID viewable|hidden TIMEOUT_MS
//   xprobe close ID                              -> asks the window manager to close ID
//   xprobe pings ID DURATION_MS                  -> "MAX MEDIAN COUNT" of ping round trips
//   xprobe delete ID PID TIMEOUT_MS [X Y W H]    -> milliseconds until PID ended after ID was
//                                                   asked to close as a window manager does
//   xprobe cover ID X Y W H HOLD_MS TIMEOUT_MS   -> milliseconds until a covered part is back
//   xprobe starts COUNT close|click TITLE PROGRAM [ARG]...
//                                                -> closes or clicks each of COUNT starts the
//                                                   moment its window is viewable
// (the last four are in xprobe_liveness.cpp, which says more)
//
// Exit status: 0 on success, 1 when a wait times out or a window is not found, 2 on bad usage
// or a screen this tool cannot read.
#include "tests/e2e/xprobe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace xprobe;

int findCommand(int argc, char** argv) {
  if (argc < 3 || argc > 5) usage();
  std::string pid = argc > 3 ? argv[3] : "";
  double timeoutMs = argc > 4 ? number(argv[4]) : 0;
  auto window = waitForWindow(argv[2], pid, timeoutMs);
  if (!window) return 1;
  Rect area = clientArea(*window);
  std::printf("%lu %d %d %d %d\n", *window, area.x, area.y, area.width, area.height);
  return 0;
}

int frameCommand(int argc, char** argv) {
  if (argc != 3) usage();
  Window window = number(argv[2]), root, parent, *children = nullptr;
  unsigned int count;
  // Climb to the child of the root window: the frame a window manager drew around the client.
  while (XQueryTree(display, window, &root, &parent, &children, &count) && parent != root) {
    if (children != nullptr) XFree(children);
    window = parent;
  }
  if (children != nullptr) XFree(children);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 1;
  std::printf("%d %d %d %d\n", attributes.x, attributes.y,
              attributes.width + 2 * attributes.border_width,
              attributes.height + 2 * attributes.border_width);
  return 0;
}

// Start-up time: from just before the program is started to its window being viewable, and to
// the window's own background being painted over the black root of a server started with -br.
int startCommand(int argc, char** argv) {
  if (argc < 5) usage();
  double timeoutMs = number(argv[3]);
  auto begin = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    ::close(ConnectionNumber(display));
    execvp(argv[4], argv + 4);
    std::perror("xprobe: exec");
    _exit(127);
  }
  if (pid < 0) {
    std::perror("xprobe: fork");
    return 2;
  }
  auto window = waitForWindow(argv[2], std::to_string(pid), timeoutMs);
  if (!window) return 1;
  double viewableMs = millisecondsSince(begin);
  double paintedMs = -1;
  while (millisecondsSince(begin) <= timeoutMs) {
    if (readPixel(*window, 4, 4) != 0x000000) {
      paintedMs = millisecondsSince(begin);
      break;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  std::printf("%d %.2f %.2f\n", pid, viewableMs, paintedMs);
  return 0;
}

int clickCommand(int argc, char** argv) {
  if (argc != 5) usage();
  click(number(argv[2]), number(argv[3]), number(argv[4]));
  return 0;
}

int pressCommand(int argc, char** argv) {
  if (argc != 6) usage();
  press(number(argv[2]), number(argv[3]), number(argv[4]),
        std::chrono::milliseconds(number(argv[5])));
  return 0;
}

// settle: waits until the program has handled all the input it was given before, and every
// piece of work that input began is over. Input that comes while work holds the thread waits
// until the work is over and is then handed on in order, ahead of anything newer; so once the
// button at BX,BY (BW x BH) shows that the pointer came to it and pressed it, all that came
// before is done. The pointer then leaves the button for OX,OY, off it, and lets go there,
// which clicks nothing. With a rectangle AX,AY AW x AH, says whether it ever showed anything
// other than what it showed at the start meanwhile ("changed"), as when more work drew there.
int settleCommand(int argc, char** argv) {
  if (argc != 10 && argc != 14) usage();
  const Window window = number(argv[2]);
  const Rect button{int(number(argv[3])), int(number(argv[4])), int(number(argv[5])),
                    int(number(argv[6]))};
  const double timeoutMs = number(argv[9]);
  const bool watch = argc == 14;
  const Rect area = watch ? Rect{int(number(argv[10])), int(number(argv[11])),
                                 int(number(argv[12])), int(number(argv[13]))}
                          : Rect{};
  const std::vector<unsigned long> areaBefore =
      watch ? readPixels(window, area) : std::vector<unsigned long>{};
  const std::vector<unsigned long> buttonBefore = readPixels(window, button);
  const auto begin = Clock::now();
  const Rect client = clientArea(window);
  XTestFakeMotionEvent(display, DefaultScreen(display), client.x + button.x + button.width / 2,
                       client.y + button.y + button.height / 2, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XSync(display, False);
  bool changed = false;
  bool handled = false;
  while (!handled && millisecondsSince(begin) <= timeoutMs) {
    if (watch && !changed) changed = readPixels(window, area) != areaBefore;
    handled = readPixels(window, button) != buttonBefore;
    if (!handled) std::this_thread::sleep_for(kPollInterval);
  }
  const double took = millisecondsSince(begin);
  XTestFakeMotionEvent(display, DefaultScreen(display), client.x + number(argv[7]),
                       client.y + number(argv[8]), CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
  if (!handled) return 1;
  if (watch && !changed) changed = readPixels(window, area) != areaBefore;
  std::printf("%.2f %s\n", took, changed ? "changed" : "same");
  return 0;
}

int waitCommand(int argc, char** argv) {
  if (argc != 7) usage();
  auto begin = Clock::now();
  if (!waitForPixel(number(argv[2]), number(argv[3]), number(argv[4]), colour(argv[5]), begin,
                    number(argv[6])))
    return 1;
  std::printf("%.2f\n", millisecondsSince(begin));
  return 0;
}

int timeCommand(int argc, char** argv) {
  if (argc < 6 || (argc - 6) % 3 != 0) usage();
  Window window = number(argv[2]);
  double timeoutMs = number(argv[5]);
  click(window, number(argv[3]), number(argv[4]));
  // The clock starts once the server has taken the button's release, which is when the
  // program may begin its work.
  auto begin = Clock::now();
  for (int i = 6; i < argc; i += 3) {
    if (!waitForPixel(window, number(argv[i]), number(argv[i + 1]), colour(argv[i + 2]), begin,
                      timeoutMs)) {
      std::printf("timeout\n");
      return 1;
    }
    std::printf("%.2f\n", millisecondsSince(begin));
    std::fflush(stdout);
  }
  return 0;
}

int runsCommand(int argc, char** argv) {
  if (argc != 7) usage();
  Rect rect{int(number(argv[3])), int(number(argv[4])), int(number(argv[5])), int(number(argv[6]))};
  std::vector<unsigned long> pixels = readPixels(number(argv[2]), rect);
  for (int y = 0; y < rect.height; ++y) {
    const unsigned long* row = &pixels[size_t(y) * rect.width];
    for (int x = 0; x < rect.width;) {
      int end = x;
      while (end + 1 < rect.width && row[end + 1] == row[x]) ++end;
      if (row[x] != 0xffffff) std::printf("%d %d %d %06lx\n", y, x, end, row[x]);
      x = end + 1;
    }
  }
  return 0;
}

int waitmapCommand(int argc, char** argv) {
  if (argc != 5) usage();
  Window window = number(argv[2]);
  bool wanted = std::string(argv[3]) == "viewable";
  if (!wanted && std::string(argv[3]) != "hidden") usage();
  auto begin = Clock::now();
  while (viewable(window) != wanted) {
    if (millisecondsSince(begin) > number(argv[4])) return 1;
    std::this_thread::sleep_for(kPollInterval);
  }
  return 0;
}

// The request a taskbar or pager makes: the window manager then asks the client to close, with
// WM_DELETE_WINDOW, as when the user presses the close button on the frame.
int closeCommand(int argc, char** argv) {
  if (argc != 3) usage();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = number(argv[2]);
  event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = 2;  // Source indication: a pager, i.e. the user's direct action.
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display, False);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) usage();
  display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("xprobe: cannot open the display\n", stderr);
    return 2;
  }
  XSetErrorHandler(rememberError);
  int event, error, major, minor;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::fputs("xprobe: the X server has no XTEST extension\n", stderr);
    return 2;
  }
  // Pixels are read as 0xRRGGBB, which holds for the 24-bit true-colour screens Xvfb provides.
  Visual* visual = DefaultVisual(display, DefaultScreen(display));
  if (DefaultDepth(display, DefaultScreen(display)) != 24 || visual->red_mask != 0xff0000 ||
      visual->green_mask != 0xff00 || visual->blue_mask != 0xff) {
    std::fputs("xprobe: needs a 24-bit RGB screen\n", stderr);
    return 2;
  }
  std::string command = argv[1];
  int result = 2;
  if (command == "find")
    result = findCommand(argc, argv);
  else if (command == "frame")
    result = frameCommand(argc, argv);
  else if (command == "start")
    result = startCommand(argc, argv);
  else if (command == "click")
    result = clickCommand(argc, argv);
  else if (command == "press")
    result = pressCommand(argc, argv);
  else if (command == "settle")
    result = settleCommand(argc, argv);
  else if (command == "wait")
    result = waitCommand(argc, argv);
  else if (command == "time")
    result = timeCommand(argc, argv);
  else if (command == "runs")
    result = runsCommand(argc, argv);
  else if (command == "waitmap")
    result = waitmapCommand(argc, argv);
  else if (command == "close")
    result = closeCommand(argc, argv);
  else if (command == "pings")
    result = pingsCommand(argc, argv);
  else if (command == "delete")
    result = deleteCommand(argc, argv);
  else if (command == "cover")
    result = coverCommand(argc, argv);
  else if (command == "starts")
    result = startsCommand(argc, argv);
  else
    usage();
  XCloseDisplay(display);
  return result;
}
