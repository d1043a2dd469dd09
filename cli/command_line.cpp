#include "cli/command_line.h"

#include <memory>
#include <string>
#include <string_view>

#include "cli/check_command.h"
#include "cli/hunt_command.h"
#include "cli/options.h"
#include "cli/picture_file.h"
#include "cli/picture_run.h"
#include "cli/trace_run.h"
#include "fill/read/enough_memory.h"
#include "fill/read/shown_name.h"
#include "fill/scan/scan_fill.h"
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
         "-platform NAME, go to the window; with --trace or --picture they are refused.\n"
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
         "                          as PNG, whole or not at all: into a new file beside\n"
         "                          OUT, which takes OUT's place once complete; OUT that\n"
         "                          is no regular file (a device, a FIFO), or is FILE, is\n"
         "                          refused\n"
         "  --help                show this help and exit\n"
         "  --version             show the version and exit\n" +
         checkHelp() +
         "\n"
         "FILE is data.txt in the current folder unless given. It must be a regular\n"
         "file, as data.txt must for the window: a FIFO or a device is not read, and '-'\n"
         "is not standard input. Neither option opens a window or needs a display, and\n"
         "neither pauses. What is wrong with FILE is said on standard error, in the words\n"
         "of the window's status line.\n"
         "\n"
         "Exit status: 0 if FILE was read, whatever it holds; 1 if FILE could not be\n"
         "opened or read, memory ran short, or the output could not be written; 2 if the\n"
         "command line is wrong, or OUT is FILE.\n";
}

// The two macros must expand to string literals, since they are joined to their neighbours at
// compile time.
constexpr std::string_view kVersion =
    "scanfill " SCANFILL_VERSION
    "\n"
    "Copyright (c) " SCANFILL_COPYRIGHT
    "\n"
    "MIT License <https://opensource.org/licenses/MIT>: free to use, change and pass\n"
    "on. There is NO WARRANTY, to the extent permitted by law.\n";

void say(const std::string& line) { System::Console::WriteErrorLine("scanfill: " + line); }

// The line that says standard output could not be written, and why.
void cannotWrite(const std::string& what) {
  const std::string problem = System::Console::WriteProblem();
  say("cannot write " + (what.empty() ? "" : what + " ") + "to standard output" +
      (problem.empty() ? "" : ": " + problem));
}

int print(std::string_view text) {
  if (System::Console::Write(text) && System::Console::Flush()) return kDone;
  cannotWrite("");
  return kFailed;
}

// An output that cannot be written stops the run at once, at its next chance to stop: after the
// span it is drawing, or a few milliseconds of its work.
int trace(const Options& options) {
  bool written = true;
  const bool opened = traceRun(
      options.file,
      [&written](std::string_view lines) { written = written && System::Console::Write(lines); },
      say, [&written] { return written; });
  if (!(written && System::Console::Flush())) {
    cannotWrite("the trace");
    return kFailed;
  }
  return opened ? kDone : kFailed;
}

// OUT is checked, and the file the picture goes into made, before the run, so that a picture
// that cannot be written is refused at once; OUT itself is replaced only once the picture is
// whole (cli/picture_file.h).
int picture(const Options& options) {
  const std::string shownOut = shownName(options.picture);
  if (sameFile(options.picture, options.file)) {
    say("cannot write the picture to " + shownOut + ": it is the data file " +
        shownName(options.file) + " itself");
    return kMisused;
  }
  std::string problem;
  const std::unique_ptr<PictureFile> out = PictureFile::Create(options.picture, problem);
  if (!out) {
    say("cannot write " + shownOut + ": " + problem);
    return kFailed;
  }
  bool opened = false;
  const std::optional<System::Drawing::Bitmap> picture = pictureRun(options.file, say, opened);
  if (!picture) return kFailed;
  const std::string png = System::Drawing::EncodePng(*picture);
  if (png.empty()) problem = "the picture could not be encoded as PNG";
  if (png.empty() || !out->Replace(png, problem)) {
    say("cannot write " + shownOut + ": " + problem);
    return kFailed;
  }
  return opened ? kDone : kFailed;
}

int answer(const Options& options) {
  switch (options.action) {
    case Options::Action::kWindow:
      break;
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

}  // namespace

std::optional<int> runCommandLine(int argc, char** argv) {
  const Options options = readOptions(argc, argv, System::Runtime::ToolkitOption);
  if (options.action == Options::Action::kWindow) return std::nullopt;
  // The runs say which edges memory ran out for; anything else short of it is said here, once
  // whatever was under way has let its memory go, and its new picture file too.
  int status = kFailed;
  if (enoughMemoryFor([&] { status = answer(options); })) return status;
  say("not enough memory");
  return kFailed;
}

}  // namespace Scanfill
