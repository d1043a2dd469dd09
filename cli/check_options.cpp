/*
 * Reads the options of --check and --hunt one argument at a time into Options::check, and then
 * judges them together. readCheckOption is called at a position of argv and returns how many
 * arguments it used, with `problem` filled where they are wrong. checkOptionsProblem has to wait
 * until the whole command line is read, because --diff or --json may stand before the --check they
 * belong to. The two share checkOptionGiven and huntOptionGiven: the first function notes there
 * the last option given, and the second finds from them that an option's run is absent.
 */
#include "cli/check_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "cli/options.h"
#include "fill/shown_text.h"

namespace Scanfill {
namespace {

using Action = Options::Action;

// The most seconds --seconds and --timeout take: more than eleven days, and few enough that
// any clock counts them without overflowing.
constexpr double kMostSeconds = 1e6;

std::string quoted(std::string_view argument) { return "'" + escapeForDisplay(argument) + "'"; }

// The option that asks for each run, as a line names it.
std::string_view optionOf(Action action) {
  // kWindow has no option and gives an empty name; `run` rules it out before it asks.
  switch (action) {
    case Action::kTrace:
      return "--trace";
    case Action::kPicture:
      return "--picture";
    case Action::kCheck:
      return "--check";
    case Action::kHunt:
      return "--hunt";
    default:
      return "";
  }
}

bool wholeNumber(std::string_view text, std::uint64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end must be reached, or "12x" would pass as 12. 18446744073709551616 is out of range, and
  // from_chars then leaves `value` as it was.
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// A number of seconds as a person writes one: digits, with a point and more digits or none
// ("10", "2.5", ".5"). Read by the C library, in the classic locale the program keeps: the
// browser's standard library, which builds this too, has no floating-point from_chars.
bool seconds(std::string_view text, double& value) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view part = point == std::string_view::npos ? "" : text.substr(point + 1);
  const auto digits = [](std::string_view d) {
    return d.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (whole.empty() && part.empty()) return false;
  // strtod alone would also take "1e5", "inf" or "-3"; only digits pass here. "1.2.3" splits into
  // "1" and "2.3", whose second point is no digit.
  if (!digits(whole) || !digits(part) || text.size() > 32) return false;
  // The view need not end in a NUL, which strtod relies on, so it is given a copy.
  value = std::strtod(std::string(text).c_str(), nullptr);
  return std::isfinite(value) && value > 0 && value <= kMostSeconds;
}

}  // namespace

int readCheckOption(int argc, const char* const* argv, int i, Options& options,
                    std::string& problem) {
  const std::string_view argument = argv[i];
  CheckOptions& check = options.check;
  // Sets the run; one command makes one run only.
  const auto run = [&options, &problem](Action action) {
    // kWindow stands for no run chosen yet. The same run given twice passes.
    if (options.action != Action::kWindow && options.action != action) {
      problem = std::string(optionOf(options.action)) + " and " + std::string(optionOf(action)) +
                " cannot be given together";
    }
    options.action = action;
  };
  // An option with a value, "--name VALUE" or "--name=VALUE": how many arguments it took, 0
  // where it is another option.
  const auto valued = [&](std::string_view name, std::string& value, std::string_view needs) {
    // For --diff, "--diff a.png" takes 2 arguments and "--diff=a.png" takes 1, while "--different"
    // is left as another option. A missing value still counts as 1, since 0 would say that the
    // option is not this one.
    if (argument == name) {
      if (i + 1 >= argc) {
        problem = "option " + quoted(name) + " needs " + std::string(needs);
        return 1;
      }
      value = argv[i + 1];
      return 2;
    }
    if (argument.starts_with(name) && argument.size() > name.size() &&
        argument[name.size()] == '=') {
      value = argument.substr(name.size() + 1);
      return 1;
    }
    return 0;
  };
  std::string value;
  int taken = 0;
  if ((taken = valued("--check", value, "a trace, a picture or a folder to compare")) > 0) {
    // `run` may write a problem of its own, and the missing value is the one to tell.
    if (!problem.empty()) return taken;
    if (value.empty()) problem = "option '--check' needs a trace, a picture or a folder to compare";
    check.theirs = value;
    run(Action::kCheck);
    return taken;
  }
  if ((taken = valued("--diff", value, "a file to write")) > 0) {
    if (problem.empty() && value.empty()) problem = "option '--diff' needs a file to write";
    check.diff = value;
    check.checkOptionGiven = "--diff";
    return taken;
  }
  if (argument == "--json") {
    check.json = true;
    check.checkOptionGiven = "--json";
    return 1;
  }
  if (argument.starts_with("--json=")) {
    problem = "option '--json' takes no argument";
    return 1;
  }
  if ((taken = valued("--seed", value, "a number")) > 0) {
    if (problem.empty() && !wholeNumber(value, check.seed)) {
      problem = "--seed " + quoted(value) + " is not a whole number from 0 to 18446744073709551615";
    }
    // Tells a seed of 0 that was asked for from the 0 the field starts with.
    check.seedGiven = true;
    check.huntOptionGiven = "--seed";
    return taken;
  }
  if ((taken = valued("--cases", value, "a number")) > 0) {
    std::uint64_t cases = 0;
    // The upper limit is that of the signed field the number goes into.
    if (problem.empty() && (!wholeNumber(value, cases) || cases == 0 || cases > INT64_MAX)) {
      problem = "--cases " + quoted(value) + " is not a whole number above 0";
    }
    check.cases = static_cast<std::int64_t>(cases);
    check.huntOptionGiven = "--cases";
    return taken;
  }
  // The first pair spells out its type so that the list's type can be deduced; the second may then
  // be bare braces.
  for (const auto& [name, target] :
       {std::pair<std::string_view, double*>{"--seconds", &check.seconds},
        {"--timeout", &check.timeout}}) {
    if ((taken = valued(name, value, "a number of seconds")) > 0) {
      if (problem.empty() && !seconds(value, *target)) {
        problem = std::string(name) + " " + quoted(value) +
                  " is not a number of seconds above 0 and at most 1000000";
      }
      check.huntOptionGiven = name;
      return taken;
    }
  }
  if ((taken = valued("--page", value, "the page's address")) > 0) {
    if (problem.empty() && value.empty()) problem = "option '--page' needs the page's address";
    check.page = value;
    check.huntOptionGiven = "--page";
    return taken;
  }
  if (argument == "--hunt") {
    run(Action::kHunt);
    if (problem.empty() && i + 1 >= argc) problem = "option '--hunt' needs a command to run";
    // Nothing after --hunt is read as an option here: "--hunt ./a --seed 3" makes the command
    // "./a", "--seed", "3". Returning argc - i uses up the rest of the line.
    for (int next = i + 1; next < argc; ++next) check.command.emplace_back(argv[next]);
    return argc - i;
  }
  if (argument.starts_with("--hunt=")) {
    problem = "option '--hunt' takes the command and its arguments after it, not after '='";
    return 1;
  }
  // --trace and --picture are read as before; with --check or --hunt, the line names both.
  const bool otherRun =
      argument == "--trace" || argument == "--picture" || argument.starts_with("--picture=");
  // Covers --check or --hunt given first; `run` handles the opposite order, where the action is
  // already kTrace or kPicture.
  if (otherRun && (options.action == Action::kCheck || options.action == Action::kHunt)) {
    problem = std::string(optionOf(options.action)) + " and " +
              std::string(argument.substr(0, argument.find('='))) + " cannot be given together";
    return 1;
  }
  return 0;
}

std::string checkOptionsProblem(const Options& options, bool fileGiven) {
  const CheckOptions& check = options.check;
  if (!check.checkOptionGiven.empty() && options.action != Action::kCheck) {
    return "option " + quoted(check.checkOptionGiven) + " goes with --check";
  }
  if (!check.huntOptionGiven.empty() && options.action != Action::kHunt) {
    return "option " + quoted(check.huntOptionGiven) + " goes with --hunt, before it";
  }
  if (fileGiven && options.action == Action::kHunt) {
    return "unexpected argument " + quoted(options.file) +
           " (--hunt writes the data files it tries itself)";
  }
  return {};
}

}  // namespace Scanfill
