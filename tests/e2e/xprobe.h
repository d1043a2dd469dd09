#pragma once

// What the probe's commands share: the connection to the X server, finding windows, reading
// the screen and clicking, all in client coordinates of a program's window.

#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace xprobe {

using Clock = std::chrono::steady_clock;

// Polling once a millisecond keeps the timing error well under the 1% we look for in a run of
// about a second and a half, without loading the X server that the program also needs.
constexpr auto kPollInterval = std::chrono::milliseconds(1);

extern Display* display;

// Windows come and go while we walk the tree; a request on a vanished window must not end the
// probe, so errors are remembered instead of being fatal.
extern int lastError;
int rememberError(Display*, XErrorEvent* event);

double millisecondsSince(Clock::time_point start);

// Reading the command line: anything malformed ends the probe with status 2.
[[noreturn]] void usage();
long number(const char* text);
unsigned long colour(const char* text);

std::string property(Window window, const char* name);
bool viewable(Window window);
// The viewable window titled `title` (and belonging to process `pid`, unless empty), searched
// for in the whole tree, because a window manager puts each client window inside a frame.
std::optional<Window> findViewable(Window under, const std::string& title, const std::string& pid);
// The same, whether mapped or not.
std::optional<Window> findWindow(Window under, const std::string& title, const std::string& pid);
std::optional<Window> waitForWindow(const std::string& title, const std::string& pid,
                                    double timeoutMs);

struct Rect {
  int x, y, width, height;
};

// The client area of a window in root coordinates.
Rect clientArea(Window window);
// The pixels of a rectangle in client coordinates, as the screen shows them, as 0xRRGGBB
// values row by row, read in one consistent request.
std::vector<unsigned long> readPixels(Window window, Rect rect);
unsigned long readPixel(Window window, int x, int y);
bool waitForPixel(Window window, int x, int y, unsigned long wanted, Clock::time_point start,
                  double timeoutMs);
// A press and release of the first button at a client position, through XTest.
void click(Window window, int x, int y);
// The same with the button held down for `hold` in between.
void press(Window window, int x, int y, std::chrono::milliseconds hold);

// The commands of xprobe_liveness.cpp; each returns the probe's exit status.
int pingsCommand(int argc, char** argv);
int deleteCommand(int argc, char** argv);
int coverCommand(int argc, char** argv);
int startsCommand(int argc, char** argv);

}  // namespace xprobe
