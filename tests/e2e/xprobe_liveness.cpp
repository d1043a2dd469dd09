// The probe's commands about a window's liveness: whether it answers the window manager's
// pings, repaints what was covered, closes when asked, and takes the first request made the
// moment it appears.
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/xprobe.h"

namespace xprobe {
namespace {

Atom atom(const char* name) { return XInternAtom(display, name, False); }

// Sends a WM_PROTOCOLS message to a client window, as a window manager does.
void sendProtocol(Window window, const char* protocol, long serial) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = atom("WM_PROTOCOLS");
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(atom(protocol));
  event.xclient.data.l[1] = serial;
  event.xclient.data.l[2] = static_cast<long>(window);
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

// Pings the window and waits for its answer, which a client sends back to the root window with
// the ping's own data. Returns the round trip in milliseconds, or nothing after `timeoutMs`.
std::optional<double> ping(Window window, double timeoutMs) {
  static long serial = 1;
  const long mine = ++serial;
  const auto sent = Clock::now();
  sendProtocol(window, "_NET_WM_PING", mine);
  const Atom protocols = atom("WM_PROTOCOLS");
  const Atom pingAtom = atom("_NET_WM_PING");
  while (millisecondsSince(sent) <= timeoutMs) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == ClientMessage && event.xclient.message_type == protocols &&
          static_cast<Atom>(event.xclient.data.l[0]) == pingAtom &&
          event.xclient.data.l[1] == mine) {
        return millisecondsSince(sent);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return std::nullopt;
}

// Answers to pings reach the root window; see them.
void listenOnRoot() {
  XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask | SubstructureNotifyMask);
  XSync(display, False);
}

// Whether a process has ended: gone, or a zombie its parent has not yet reaped.
bool ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return true;
  const auto close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0.0 : (values[(n - 1) / 2] + values[n / 2]) / 2;
}

// The rows of a rectangle that hold any red pixel, counted from its top.
int lastRedRow(Window window, Rect rect) {
  const std::vector<unsigned long> pixels = readPixels(window, rect);
  int last = -1;
  for (int y = 0; y < rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) {
      if (pixels[static_cast<std::size_t>(y) * rect.width + x] == 0xff0000) last = y;
    }
  }
  return last;
}

}  // namespace

// pings ID DURATION_MS -> "MAX MEDIAN COUNT" of the round trips of pings sent one after another
// for DURATION_MS, each as soon as the last was answered (and at least 5 ms apart). A ping left
// unanswered for a second fails the command.
int pingsCommand(int argc, char** argv) {
  if (argc != 4) usage();
  const Window window = number(argv[2]);
  const double duration = number(argv[3]);
  listenOnRoot();
  std::vector<double> trips;
  const auto begin = Clock::now();
  while (millisecondsSince(begin) < duration) {
    const auto sent = Clock::now();
    const std::optional<double> answer = ping(window, 1000);
    if (!answer) {
      std::printf("unanswered after %zu pings\n", trips.size());
      return 1;
    }
    trips.push_back(*answer);
    std::this_thread::sleep_until(sent + std::chrono::milliseconds(5));
  }
  std::printf("%.2f %.2f %zu\n", *std::max_element(trips.begin(), trips.end()), median(trips),
              trips.size());
  return 0;
}

// delete ID PID TIMEOUT_MS [X Y W H] -> milliseconds: asks the window to close as a window
// manager does (WM_DELETE_WINDOW) and waits until process PID has ended.
// With a rectangle, prints "MS ROW LAST": it first waits for a new row to turn red in the
// rectangle, a span the program has just drawn, and asks at once, in the pause that follows
// the span. ROW is the lowest red row, from the rectangle's top, once the X server has taken
// the request, and LAST the lowest red row seen from then until the window was gone. Whenever
// the program reads the request, in that pause or, on a loaded machine, after the span under
// way, a program that ends the run at once draws at most that one span more: LAST <= ROW + 1,
// however long each step took.
int deleteCommand(int argc, char** argv) {
  if (argc != 5 && argc != 9) usage();
  const Window window = number(argv[2]);
  const pid_t pid = static_cast<pid_t>(number(argv[3]));
  const double timeoutMs = number(argv[4]);
  const bool watch = argc == 9;
  const Rect rect = watch ? Rect{int(number(argv[5])), int(number(argv[6])), int(number(argv[7])),
                                 int(number(argv[8]))}
                          : Rect{};
  int row = -1;
  if (watch) {
    const auto begin = Clock::now();
    const int before = lastRedRow(window, rect);
    while ((row = lastRedRow(window, rect)) == before) {
      if (millisecondsSince(begin) > timeoutMs) return 1;
    }
  }
  const auto sent = Clock::now();
  sendProtocol(window, "WM_DELETE_WINDOW", CurrentTime);
  if (watch) {
    XSync(display, False);
    if (viewable(window)) row = std::max(row, lastRedRow(window, rect));
  }
  int last = row;
  while (!ended(pid)) {
    if (watch && viewable(window)) last = std::max(last, lastRedRow(window, rect));
    if (millisecondsSince(sent) > timeoutMs) {
      std::printf("timeout\n");
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (watch) {
    std::printf("%.2f %d %d\n", millisecondsSince(sent), row, last);
  } else {
    std::printf("%.2f\n", millisecondsSince(sent));
  }
  return 0;
}

// cover ID X Y W H HOLD_MS TIMEOUT_MS -> milliseconds from uncovering until the rectangle shows
// again what it showed before: puts a black window of our own over the rectangle, keeps it
// there HOLD_MS, takes it away and waits until each pixel is back, or has turned red (the
// picture may have grown meanwhile). Reading the whole rectangle takes milliseconds, so the
// time is taken on its middle row, which the program repaints together with the rest; the
// whole is checked once that row is back.
int coverCommand(int argc, char** argv) {
  if (argc != 9) usage();
  const Window window = number(argv[2]);
  const Rect rect{int(number(argv[3])), int(number(argv[4])), int(number(argv[5])),
                  int(number(argv[6]))};
  const Rect middle{rect.x, rect.y + rect.height / 2, rect.width, 1};
  const double timeoutMs = number(argv[8]);
  const std::vector<unsigned long> before = readPixels(window, rect);
  const std::vector<unsigned long> middleBefore = readPixels(window, middle);
  const auto restored = [&](const std::vector<unsigned long>& was, Rect part) {
    const std::vector<unsigned long> now = readPixels(window, part);
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (now[i] != was[i] && now[i] != 0xff0000) return false;
    }
    return true;
  };

  const Rect area = clientArea(window);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
  const Window cover =
      XCreateWindow(display, DefaultRootWindow(display), area.x + rect.x, area.y + rect.y,
                    rect.width, rect.height, 0, CopyFromParent, InputOutput, CopyFromParent,
                    CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, cover);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(number(argv[7])));
  const auto uncovered = Clock::now();
  XDestroyWindow(display, cover);
  XSync(display, False);
  while (!restored(middleBefore, middle)) {
    if (millisecondsSince(uncovered) > timeoutMs) return 1;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  const double took = millisecondsSince(uncovered);
  while (!restored(before, rect)) {
    if (millisecondsSince(uncovered) > timeoutMs) return 1;
    std::this_thread::sleep_for(kPollInterval);
  }
  std::printf("%.2f\n", took);
  return 0;
}

// starts COUNT close|click TITLE PROGRAM [ARG]... -> one line per start, then "N of COUNT".
// Starts PROGRAM COUNT times, one after another. Each time, the moment its window titled TITLE
// becomes viewable, it either asks it to close (WM_DELETE_WINDOW), which must end the program
// with status 0, or clicks the middle of the program's button (client 672,48 104x32), which
// must start a run: the drawing area (client 16,16) turns white, its point (150,50). A program
// that clicked through is then ended. A request that is lost is never answered; the bound of
// kLostAfterMs only tells that apart, far beyond what a loaded machine takes to answer one that
// is not. Fails unless all COUNT starts did as they must.
constexpr double kLostAfterMs = 10000;

int startsCommand(int argc, char** argv) {
  if (argc < 6) usage();
  const long count = number(argv[2]);
  const std::string mode = argv[3];
  if (mode != "close" && mode != "click") usage();
  long good = 0;
  for (long i = 0; i < count; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      ::close(ConnectionNumber(display));
      execvp(argv[5], argv + 5);
      std::perror("xprobe: exec");
      _exit(127);
    }
    if (pid < 0) {
      std::perror("xprobe: fork");
      return 2;
    }
    // Found as soon as it exists, then watched closely until the server says it is viewable.
    std::optional<Window> window;
    const auto started = Clock::now();
    while (!window && millisecondsSince(started) < 10000) {
      window = findWindow(DefaultRootWindow(display), argv[4], std::to_string(pid));
      if (!window) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    while (window && !viewable(*window) && millisecondsSince(started) < 10000) {
    }
    bool ok = false;
    std::string outcome = "no window";
    if (window && viewable(*window)) {
      const auto asked = Clock::now();
      if (mode == "close") {
        sendProtocol(*window, "WM_DELETE_WINDOW", CurrentTime);
        int status = 0;
        outcome = "still running after 10 s";
        while (millisecondsSince(asked) < kLostAfterMs) {
          if (waitpid(pid, &status, WNOHANG) == pid) {
            ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            outcome = "ended with status " + std::to_string(status) + " after " +
                      std::to_string(millisecondsSince(asked)) + " ms";
            break;
          }
          std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
      } else {
        click(*window, 672 + 104 / 2, 48 + 32 / 2);
        outcome = "no run within 10 s";
        ok = waitForPixel(*window, 16 + 150, 16 + 50, 0xffffff, asked, kLostAfterMs);
        if (ok) outcome = "run started after " + std::to_string(millisecondsSince(asked)) + " ms";
      }
    }
    if (waitpid(pid, nullptr, WNOHANG) != pid) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    // The next start must not find this one's window.
    while (window && viewable(*window)) std::this_thread::sleep_for(kPollInterval);
    std::printf("start %ld: %s\n", i + 1, outcome.c_str());
    std::fflush(stdout);
    good += ok ? 1 : 0;
  }
  std::printf("%ld of %ld\n", good, count);
  return good == count ? 0 : 1;
}

}  // namespace xprobe
