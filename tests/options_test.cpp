#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Scanfill {
namespace {

using Action = Options::Action;

// A toolkit with two options as Qt has them: "-platform NAME", a value after it, and
// "-reverse", none.
int toolkitOption(int argc, const char* const* argv, int i) {
  const std::string_view argument = argv[i];
  if (argument == "-platform") return i + 1 < argc ? 2 : 1;
  return argument == "-reverse" ? 1 : 0;
}

struct OptionsCase {
  std::vector<const char*> arguments;  // After the program's name.
  Action action;
  std::string file;     // The data file, or the problem of a wrong command line.
  std::string picture;  // Where the picture goes.
};

const std::string kTry = "; try 'scanfill --help'";

const OptionsCase kCases[] = {
    // The window, alone or with the toolkit's options and their values.
    {{}, Action::kWindow, "data.txt", ""},
    {{"-platform", "offscreen"}, Action::kWindow, "data.txt", ""},
    {{"-reverse", "-platform", "xcb"}, Action::kWindow, "data.txt", ""},
    // A trace or a picture, of data.txt or of the file given, wherever it stands.
    {{"--trace"}, Action::kTrace, "data.txt", ""},
    {{"--trace", "edges.txt"}, Action::kTrace, "edges.txt", ""},
    {{"edges.txt", "--trace"}, Action::kTrace, "edges.txt", ""},
    {{"--picture", "out.png"}, Action::kPicture, "data.txt", "out.png"},
    {{"--picture=out.png", "edges.txt"}, Action::kPicture, "edges.txt", "out.png"},
    {{"edges.txt", "--picture", "out.png"}, Action::kPicture, "edges.txt", "out.png"},
    // The value of --picture is taken whatever it looks like, as GNU programs take theirs.
    {{"--picture", "--trace"}, Action::kPicture, "data.txt", "--trace"},
    // A second --picture names the picture again; a second --trace changes nothing.
    {{"--picture", "a.png", "--picture", "b.png"}, Action::kPicture, "data.txt", "b.png"},
    {{"--trace", "--trace"}, Action::kTrace, "data.txt", ""},
    // The toolkit's options are the window's: with a run, which opens none, the command line
    // is wrong, wherever they stand; "-platform edges.txt" would take FILE for its value.
    {{"--trace", "-platform", "xcb", "edges.txt"},
     Action::kWrong,
     "option '-platform' is for the window, which --trace and --picture do not open" + kTry,
     ""},
    {{"-reverse", "--picture", "out.png"},
     Action::kWrong,
     "option '-reverse' is for the window, which --trace and --picture do not open" + kTry,
     ""},
    // After "--" every argument is a file.
    {{"--trace", "--", "--help"}, Action::kTrace, "--help", ""},
    // "-" would be standard input, which is not read, and an empty name names no file.
    {{"--trace", "-"},
     Action::kWrong,
     "FILE '-' would be standard input, which is not read (./- names a file called -)" + kTry,
     ""},
    {{"--trace", "--", "-"},
     Action::kWrong,
     "FILE '-' would be standard input, which is not read (./- names a file called -)" + kTry,
     ""},
    {{"--trace", "./-"}, Action::kTrace, "./-", ""},
    {{"--picture", "out.png", ""}, Action::kWrong, "FILE is an empty name" + kTry, ""},
    // --help and --version answer at once, whatever follows.
    {{"--help"}, Action::kHelp, "data.txt", ""},
    {{"--version", "--bogus"}, Action::kVersion, "data.txt", ""},
    {{"--trace", "--help"}, Action::kHelp, "data.txt", ""},
    // What cannot be followed is named, up to the first such argument.
    {{"--x"}, Action::kWrong, "unknown option '--x'" + kTry, ""},
    {{"-x"}, Action::kWrong, "unknown option '-x'" + kTry, ""},
    {{"--bogus", "--help"}, Action::kWrong, "unknown option '--bogus'" + kTry, ""},
    {{"--tr"}, Action::kWrong, "unknown option '--tr'" + kTry, ""},
    {{"--picture"}, Action::kWrong, "option '--picture' needs a file to write" + kTry, ""},
    {{"--picture="}, Action::kWrong, "option '--picture' needs a file to write" + kTry, ""},
    {{"--trace=edges.txt"}, Action::kWrong, "option '--trace' takes no argument" + kTry, ""},
    {{"--help=all"}, Action::kWrong, "option '--help' takes no argument" + kTry, ""},
    {{"--trace", "--picture", "out.png"},
     Action::kWrong,
     "--trace and --picture cannot be given together" + kTry,
     ""},
    {{"--trace", "a.txt", "b.txt"}, Action::kWrong, "unexpected argument 'b.txt'" + kTry, ""},
    {{"edges.txt"},
     Action::kWrong,
     "unexpected argument 'edges.txt' (the window reads data.txt; --trace or --picture read "
     "another file)" +
         kTry,
     ""},
    // An argument is quoted escaped: ESC could take over the terminal.
    {{"--\x1b[2J"}, Action::kWrong, "unknown option '--\\x1b[2J'" + kTry, ""},
};

class OptionsTable : public testing::TestWithParam<OptionsCase> {};

TEST_P(OptionsTable, CommandLineIsReadAsGnuProgramsReadTheirs) {
  const OptionsCase& c = GetParam();
  std::vector<const char*> argv{"scanfill"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  argv.push_back(nullptr);
  const Options options =
      readOptions(static_cast<int>(argv.size()) - 1, argv.data(), toolkitOption);
  EXPECT_EQ(options.action, c.action);
  if (c.action == Action::kWrong) {
    EXPECT_EQ(options.problem, c.file);
  } else {
    EXPECT_EQ(options.file, c.file);
    EXPECT_EQ(options.picture, c.picture);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsTable, testing::ValuesIn(kCases));

}  // namespace
}  // namespace Scanfill
