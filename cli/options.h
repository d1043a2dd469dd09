#pragma once

#include <functional>
#include <string>

#include "cli/check_options.h"
#include "fill/read/data_file.h"

namespace Scanfill {

// What the command line asks of the program.
struct Options {
  enum class Action {
    kWindow,   // Open the window: no option of the program's own was given.
    kTrace,    // --trace [FILE]: print the calls of one fill of FILE.
    kPicture,  // --picture OUT [FILE]: write the picture one fill of FILE leaves to OUT.
    kHelp,     // --help
    kVersion,  // --version
    kCheck,    // --check THEIRS [FILE]: compare THEIRS with the trace or picture of FILE.
    kHunt,     // --hunt COMMAND [ARG]...: look for a polygon COMMAND fills otherwise.
    kWrong,    // A command line the program cannot follow; `problem` says why.
  };

  Action action = Action::kWindow;
  std::string file = kDataFileName;  // The data file a trace or a picture is made of.
  std::string picture;               // Where the picture goes.
  std::string problem;               // One line, as it is shown after "scanfill: ".
  CheckOptions check;                // What --check and --hunt are asked.
};

// How many arguments, from argv[i] on, make up one of the platform's own options, which the
// window hands to its toolkit (Qt's "-platform xcb" is two), or 0 when argv[i] begins none.
using PlatformOption = std::function<int(int argc, const char* const* argv, int i)>;

// Reads the command line as GNU programs read theirs: options may come in any order, before and
// after FILE; "--" ends the options; --help or --version answers at once, ignoring what
// follows; the first argument that cannot be followed makes the command line wrong. The
// platform's options are left to the window, and make the command line wrong with --trace or
// --picture, which open none. FILE is a file's name: "-" (standard input) and an empty name are
// refused.
Options readOptions(int argc, const char* const* argv, const PlatformOption& platformOption);

}  // namespace Scanfill
