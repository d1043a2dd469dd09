#include "cli/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/check_command.h"
#include "cli/hunt_command.h"
#include "cli/options.h"
#include "cli/picture_run.h"
#include "cli/trace_run.h"
#include "fill/scan/scan_fill.h"
#include "fill/shown_text.h"
#include "platform/console.h"
#include "platform/png_encoder.h"
#include "platform/runtime.h"
#include "window/drawing_area.h"

namespace Scanfill {
namespace {

// Exit statuses, as GNU programs use them.
constexpr int kDone = 0;     // The data file was read, whatever it held.
constexpr int kFailed = 1;   // The data file could not be opened, or the output not written.
constexpr int kMisused = 2;  // The command line cannot be followed.

// The usage. The pause and the drawing area's size are the program's own.
std::string help() {
  const std::string pause = std::to_string(kPauseAfterSpan);
  const std::string area =
      std::to_string(kDrawingAreaSize.Width) + " x " + std::to_string(kDrawingAreaSize.Height);
  return "Usage: scanfill [QT-OPTION]...\n"
         "  or:  scanfill --trace [FILE]\n"
         "  or:  scanfill --picture OUT.png [FILE]\n"
         "  or:  scanfill --check THEIRS [--diff OUT.png] [--json] [FILE]\n"
         "  or:  scanfill [--seed N] [--cases N] [--seconds S] --hunt COMMAND [ARG]...\n"
         "Fill a polygon by the scan-line method and show the fill row by row.\n"
         "\n"
         "With no option the window opens: each press of button1 fills the polygon whose\n"
         "edges data.txt in the current folder holds. On Linux, Qt's own options, such as\n"
         "-platform NAME, go to the window.\n"
         "\n"
         "  --trace [FILE]        print the drawing calls and pauses of one fill of FILE,\n"
         "                          one a line: clear, line X1 Y1 X2 Y2, sleep " +
         pause +
         "; every\n"
         "                          line ends with a line feed (LF), on Windows too\n"
         "  --picture OUT [FILE]  write the picture one fill of FILE leaves, the drawing\n"
         "                          area of " +
         area +
         " pixels after the outline, to OUT\n"
         "                          as PNG\n"
         "  --help                show this help and exit\n"
         "  --version             show the version and exit\n" +
         checkHelp() +
         "\n"
         "FILE is data.txt in the current folder unless given. Neither option opens a\n"
         "window or needs a display, and neither pauses. What is wrong with FILE is said\n"
         "on standard error, in the words of the window's status line.\n"
         "\n"
         "Exit status: 0 if FILE was read, whatever it holds; 1 if FILE could not be\n"
         "opened, or the output not written; 2 if the command line is wrong.\n";
}

constexpr std::string_view kVersion =
    "scanfill " SCANFILL_VERSION
    "\n"
    "Copyright (c) " SCANFILL_COPYRIGHT
    "\n"
    "MIT License <https://opensource.org/licenses/MIT>: free to use, change and pass\n"
    "on. There is NO WARRANTY, to the extent permitted by law.\n";

void say(const std::string& line) { System::Console::WriteErrorLine("scanfill: " + line); }

int print(std::string_view text) {
  if (System::Console::Write(text) && System::Console::Flush()) return kDone;
  say("cannot write to standard output");
  return kFailed;
}

int trace(const Options& options) {
  bool written = true;
  const bool opened = traceRun(
      options.file,
      [&written](std::string_view lines) { written = System::Console::Write(lines) && written; },
      say);
  if (!(written && System::Console::Flush())) {
    say("cannot write the trace to standard output");
    return kFailed;
  }
  return opened ? kDone : kFailed;
}

std::string reason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

// The file is opened before the run, so that a picture that cannot be written is refused at
// once; one written only in part is removed.
int picture(const Options& options) {
  const std::string shownName = escapeForDisplay(options.picture);
  errno = 0;
  std::FILE* out = std::fopen(options.picture.c_str(), "wb");
  if (out == nullptr) {
    say("cannot write " + shownName + ": " + reason(errno));
    return kFailed;
  }
  bool opened = false;
  const std::string png = System::Drawing::EncodePng(pictureRun(options.file, say, opened));
  std::string problem;
  errno = 0;
  if (png.empty()) {
    problem = "the picture could not be encoded as PNG";
  } else if (std::fwrite(png.data(), 1, png.size(), out) != png.size() || std::fflush(out) != 0) {
    problem = reason(errno);
  }
  if (std::fclose(out) != 0 && problem.empty()) problem = reason(errno);
  if (!problem.empty()) {
    std::remove(options.picture.c_str());
    say("cannot write " + shownName + ": " + problem);
    return kFailed;
  }
  return opened ? kDone : kFailed;
}

}  // namespace

std::optional<int> runCommandLine(int argc, char** argv) {
  const Options options = readOptions(argc, argv, System::Runtime::ToolkitOption);
  switch (options.action) {
    case Options::Action::kWindow:
      return std::nullopt;
    case Options::Action::kTrace:
      return trace(options);
    case Options::Action::kPicture:
      return picture(options);
    case Options::Action::kHelp:
      return print(help());
    case Options::Action::kVersion:
      return print(kVersion);
    case Options::Action::kCheck:
      return checkCommand(options, say);
    case Options::Action::kHunt:
      return huntCommand(options, say);
    case Options::Action::kWrong:
      say(options.problem);
      return kMisused;
  }
  return kMisused;
}

}  // namespace Scanfill
