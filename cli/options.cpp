#include "cli/options.h"

#include <string_view>

#include "fill/shown_text.h"

namespace Scanfill {
namespace {

using Action = Options::Action;

// A wrong command line, and what the line says of it; arguments are quoted as given, escaped
// for the terminal.
Options wrong(const std::string& problem) {
  Options options;
  options.action = Action::kWrong;
  options.problem = problem + "; try 'scanfill --help'";
  return options;
}

std::string quoted(std::string_view argument) { return "'" + escapeForDisplay(argument) + "'"; }

// The options that take no argument of their own.
bool isFlag(std::string_view name) {
  return name == "--trace" || name == "--help" || name == "--version";
}

}  // namespace

Options readOptions(int argc, const char* const* argv, const PlatformOption& platformOption) {
  Options options;
  bool fileGiven = false;
  bool optionsEnded = false;
  std::string platformGiven;  // The first of the platform's options, as given.
  // Sets the run the command line asks for. An option given twice counts once (a second
  // --picture names where the picture goes instead), but a command makes one run only.
  const auto run = [&options](Action action) {
    const bool other = options.action != Action::kWindow && options.action != action;
    options.action = action;
    return !other;
  };
  std::string problem;  // What the options of --check and --hunt find wrong.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool looksLikeOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (looksLikeOption) {
      if (const int taken = platformOption(argc, argv, i); taken > 0) {
        if (platformGiven.empty()) platformGiven = argument;
        i += taken - 1;
        continue;
      }
    }
    if (!looksLikeOption) {
      if (fileGiven) return wrong("unexpected argument " + quoted(argument));
      // GNU programs read standard input for "-"; this one reads files only, as the window
      // does, so "-" is refused rather than looked for as a file of that name.
      if (argument == "-") {
        return wrong(
            "FILE '-' would be standard input, which is not read (./- names a file "
            "called -)");
      }
      if (argument.empty()) return wrong("FILE is an empty name");
      options.file = argument;
      fileGiven = true;
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help") {
      options.action = Action::kHelp;
      return options;
    } else if (argument == "--version") {
      options.action = Action::kVersion;
      return options;
    } else if (const int taken = readCheckOption(argc, argv, i, options, problem); taken > 0) {
      if (!problem.empty()) return wrong(problem);
      i += taken - 1;
    } else if (argument == "--trace") {
      if (!run(Action::kTrace)) return wrong("--trace and --picture cannot be given together");
    } else if (argument == "--picture" || argument.starts_with("--picture=")) {
      if (!run(Action::kPicture)) return wrong("--trace and --picture cannot be given together");
      options.picture.clear();
      if (argument != "--picture") {
        options.picture = argument.substr(std::string_view("--picture=").size());
      } else if (i + 1 < argc) {
        options.picture = argv[++i];
      }
      if (options.picture.empty()) return wrong("option '--picture' needs a file to write");
    } else if (const std::size_t equals = argument.find('=');
               equals != std::string_view::npos && isFlag(argument.substr(0, equals))) {
      return wrong("option " + quoted(argument.substr(0, equals)) + " takes no argument");
    } else {
      return wrong("unknown option " + quoted(argument));
    }
  }
  // The window's options would be taken for FILE's name or its value ("-geometry edges.txt"),
  // and a run opens no window for them to act on.
  if (!platformGiven.empty() && options.action != Action::kWindow) {
    return wrong("option " + quoted(platformGiven) +
                 " is for the window, which --trace and --picture do not open");
  }
  if (fileGiven && options.action == Action::kWindow) {
    return wrong("unexpected argument " + quoted(options.file) +
                 " (the window reads data.txt; --trace or --picture read another file)");
  }
  if (problem = checkOptionsProblem(options, fileGiven); !problem.empty()) return wrong(problem);
  return options;
}

}  // namespace Scanfill
