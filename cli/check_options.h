#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Scanfill {

struct Options;

// The address the page is served from, where --hunt's link to the polygon it found leads: the
// site as `python3 -m http.server` serves a build of it on this machine, unless --page names
// another.
inline constexpr const char* kPageAddress = "http://127.0.0.1:8000/";

// What --check and --hunt are asked to do.
struct CheckOptions {
  std::string theirs;  // --check THEIRS: a trace, a PNG, or a folder of them.
  std::string diff;    // --diff OUT.png: the picture of the pixels missing and extra.
  bool json = false;   // --json: the result as an autograder reads it.

  // --hunt COMMAND [ARG]...: the program under test and its arguments.
  std::vector<std::string> command;
  bool seedGiven = false;
  std::uint64_t seed = 0;           // --seed N: where the made polygons come from.
  std::int64_t cases = 1000;        // --cases N: how many cases at most,
  double seconds = 60;              // --seconds S: for how long at most,
  double timeout = 10;              // --timeout S: how long one run of COMMAND may take.
  std::string page = kPageAddress;  // --page URL

  // The last option of --check's, and of --hunt's, that was given, for the line that says it
  // came without its run.
  std::string checkOptionGiven;
  std::string huntOptionGiven;
};

// Reads argv[i] when it is one of the options of --check or --hunt, or --trace or --picture
// given with one of them. Returns how many arguments it took, 0 when argv[i] is none of these;
// where the command line is wrong, `problem` says why. --hunt takes every argument after it.
int readCheckOption(int argc, const char* const* argv, int i, Options& options,
                    std::string& problem);

// What is wrong with the command line once it has all been read: options of --check or --hunt
// given without it, or FILE with --hunt. Empty when nothing is.
std::string checkOptionsProblem(const Options& options, bool fileGiven);

}  // namespace Scanfill
