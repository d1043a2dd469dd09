// How --check and --hunt are read from the command line, with the options of each, in any order
// for --check, before it for --hunt, whose command takes every argument after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options.h"

namespace Scanfill {
namespace {

using Action = Options::Action;

const std::string kTry = "; try 'scanfill --help'";

// Stands in for main: takes the arguments without a program name, adds one at index 0 and passes
// the count with it. The vector is a copy, so a constant row of kWrong stays as it is. Unlike
// main's argv, the array has no null pointer after its last element, so the reading has to go by
// the count.
Options read(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "scanfill");
  return readOptions(static_cast<int>(arguments.size()), arguments.data(),
                     [](int, const char* const*, int) { return 0; });
}

TEST(CheckOptions, CheckTakesItsOptionsInAnyOrder) {
  Options options = read({"--check", "their.calls"});
  EXPECT_EQ(options.action, Action::kCheck);
  EXPECT_EQ(options.check.theirs, "their.calls");
  // No file was named, so this is the default.
  EXPECT_EQ(options.file, "data.txt");
  EXPECT_FALSE(options.check.json);

  // The file comes first here and --check last, and a value may be joined to its option by '='.
  options = read({"cases", "--json", "--diff=d.png", "--check=submissions"});
  EXPECT_EQ(options.action, Action::kCheck);
  EXPECT_EQ(options.check.theirs, "submissions");
  EXPECT_EQ(options.file, "cases");
  EXPECT_TRUE(options.check.json);
  EXPECT_EQ(options.check.diff, "d.png");

  // A value may also be the next argument. After "--" an argument that begins with dashes is taken
  // as the file, not as an option.
  options = read({"--diff", "d.png", "--check", "t.png", "--", "--odd.txt"});
  EXPECT_EQ(options.check.diff, "d.png");
  EXPECT_EQ(options.file, "--odd.txt");
}

TEST(CheckOptions, HuntTakesEveryArgumentAfterItAsTheCommand) {
  // --trace and --help stand after --hunt, so they belong to ./fill; read as scanfill's own,
  // --help would give kHelp instead. The seed is 2^64 - 1, the largest that 64 bits hold; kWrong
  // has the next number up, which is refused.
  const Options options =
      read({"--seed", "18446744073709551615", "--cases=20", "--seconds", "2.5", "--timeout", "0.5",
            "--page", "https://example.org/", "--hunt", "./fill", "--trace", "x.txt", "--help"});
  EXPECT_EQ(options.action, Action::kHunt);
  EXPECT_EQ(options.check.command,
            (std::vector<std::string>{"./fill", "--trace", "x.txt", "--help"}));
  EXPECT_TRUE(options.check.seedGiven);
  EXPECT_EQ(options.check.seed, 18446744073709551615ull);
  EXPECT_EQ(options.check.cases, 20);
  // 2.5 and 0.5 are exact in binary, so comparing doubles for equality is sound here.
  EXPECT_EQ(options.check.seconds, 2.5);
  EXPECT_EQ(options.check.timeout, 0.5);
  EXPECT_EQ(options.check.page, "https://example.org/");

  const Options defaults = read({"--hunt", "fill"});
  // The flag tells a seed that was given from one that was not, which the number alone could not
  // show.
  EXPECT_FALSE(defaults.check.seedGiven);
  EXPECT_EQ(defaults.check.cases, 1000);
  EXPECT_EQ(defaults.check.seconds, 60);
  EXPECT_EQ(defaults.check.timeout, 10);
  EXPECT_EQ(defaults.check.page, "http://127.0.0.1:8000/");
}

struct Wrong {
  std::vector<const char*> arguments;
  // Without the closing hint: for "--json" the row holds "option '--json' goes with --check", and
  // the test adds kTry before it compares.
  std::string problem;
};

// Where two options clash, the message names them in the order given, so --check with --picture
// has a row for each order. "--check=" counts as having no value. The number rows sit at the
// edges: 2^64 for the seed, 0 for a count or a time, and "1e3" and "inf", which a floating-point
// reader would accept.
const Wrong kWrong[] = {
    {{"--check"}, "option '--check' needs a trace, a picture or a folder to compare"},
    {{"--check="}, "option '--check' needs a trace, a picture or a folder to compare"},
    {{"--check", "a", "--trace"}, "--check and --trace cannot be given together"},
    {{"--picture", "o.png", "--check", "a"}, "--picture and --check cannot be given together"},
    {{"--check", "a", "--picture=o.png"}, "--check and --picture cannot be given together"},
    {{"--check", "a", "--hunt", "fill"}, "--check and --hunt cannot be given together"},
    {{"--hunt"}, "option '--hunt' needs a command to run"},
    {{"--hunt=fill"},
     "option '--hunt' takes the command and its arguments after it, not after '='"},
    {{"--json"}, "option '--json' goes with --check"},
    {{"--json=yes", "--check", "a"}, "option '--json' takes no argument"},
    {{"--trace", "--diff", "d.png"}, "option '--diff' goes with --check"},
    {{"--check", "a", "--diff"}, "option '--diff' needs a file to write"},
    {{"--seed", "1"}, "option '--seed' goes with --hunt, before it"},
    {{"--check", "a", "--cases", "5"}, "option '--cases' goes with --hunt, before it"},
    {{"--seed", "-1", "--hunt", "fill"},
     "--seed '-1' is not a whole number from 0 to 18446744073709551615"},
    {{"--seed", "18446744073709551616", "--hunt", "fill"},
     "--seed '18446744073709551616' is not a whole number from 0 to 18446744073709551615"},
    {{"--cases", "0", "--hunt", "fill"}, "--cases '0' is not a whole number above 0"},
    {{"--cases", "1e3", "--hunt", "fill"}, "--cases '1e3' is not a whole number above 0"},
    {{"--seconds", "inf", "--hunt", "fill"},
     "--seconds 'inf' is not a number of seconds above 0 and at most 1000000"},
    {{"--timeout", "0", "--hunt", "fill"},
     "--timeout '0' is not a number of seconds above 0 and at most 1000000"},
    {{"--seconds"}, "option '--seconds' needs a number of seconds"},
    {{"edges.txt", "--hunt", "fill"},
     "unexpected argument 'edges.txt' (--hunt writes the data files it tries itself)"},
};

TEST(CheckOptions, WrongCommandLinesSayWhy) {
  for (const Wrong& wrong : kWrong) {
    const Options options = read(wrong.arguments);
    // Both checks are EXPECT, so one wrong row does not hide those after it; the text printed here
    // tells which row it was.
    EXPECT_EQ(options.action, Action::kWrong) << wrong.problem;
    EXPECT_EQ(options.problem, wrong.problem + kTry);
  }
  // --help answers at once, before a --hunt that would take it.
  EXPECT_EQ(read({"--help", "--hunt"}).action, Action::kHelp);
}

}  // namespace
}  // namespace Scanfill
