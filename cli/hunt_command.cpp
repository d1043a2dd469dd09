/*
 * Tries cases on the program under test from several threads at once and reports the
 * lowest-numbered one that fails. The threads of huntCommand draw indexes from one shared counter,
 * and Hunt runs each case in its own folder and judges the output against the fill's trace.
 * Failures gather in a map under a lock, and an index that only goes down keeps later cases from
 * starting. After the threads are joined, one thread alone shrinks the first failure with the same
 * Hunt and prints the report.
 */
#include "cli/hunt_command.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "cli/check_files.h"
#include "cli/check_text.h"
#include "cli/check_trace.h"
#include "cli/hunt_cases.h"
#include "cli/hunt_link.h"
#include "cli/hunt_process.h"
#include "cli/hunt_shrink.h"
#include "cli/trace_run.h"
#include "fill/scan/scan_fill.h"
#include "fill/shown_text.h"
#include "platform/console.h"

namespace Scanfill {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kNothingDiffered = 0;
constexpr int kDiffered = 1;
constexpr int kTrouble = 2;

// How long shrinking may go on once a case that differs is found.
constexpr std::chrono::seconds kShrinking{30};
// The most runs of the program at once.
constexpr unsigned kMostAtOnce = 16;
// How many lines of its standard error a report of a run shows.
constexpr std::size_t kErrorLines = 5;

// How one case went.
struct Outcome {
  // kSilent is an exit with no output at all. kNotRun is trouble of the hunt and kStopped an
  // interrupted run, so neither counts as a failed case.
  enum class Kind { kSame, kDifferent, kSilent, kCrashed, kTimedOut, kNotRun, kStopped };

  // The default matters: judge leaves it as it is when the traces agree.
  Kind kind = Kind::kSame;
  ProgramRun run;
  CheckReport report;  // Where their trace differs.
};

// Runs the program on cases, one new folder each.
class Hunt {
 public:
  // Keeps references, so the program and the folder must outlive the Hunt.
  Hunt(const Program& program, const HuntFolder& folder, double timeout)
      : program_(program), folder_(folder), timeout_(timeout) {}

  // May be called from several threads at once: the atomic serial number gives each call its own
  // pair of folders, "case-0" and "run-0" for the first. The program runs in the first; its
  // captured output and the fill's copy of the data go in the second.
  Outcome tryCase(const std::string& data) {
    const std::string number = std::to_string(serial_++);
    const std::string caseFolder = inFolder(folder_.path(), "case-" + number);
    const std::string scratch = inFolder(folder_.path(), "run-" + number);
    Outcome outcome;
    std::string problem;
    const std::string expectedFile = inFolder(scratch, "expected.txt");
    // The chain ends at the first step that fails, so `problem` tells of that step.
    if (!makeFolder(caseFolder, problem) || !makeFolder(scratch, problem) ||
        !writeNewFile(inFolder(caseFolder, kDataFileName), data, problem) ||
        !writeNewFile(expectedFile, data, problem)) {
      outcome.kind = Outcome::Kind::kNotRun;
      outcome.run.problem = "cannot make its folder: " + problem;
    } else {
      outcome.run =
          startTryingAgain([&] { return program_.Run(caseFolder, scratch, timeout_, stop); }, stop);
      judge(outcome, expectedFile);
    }
    // Only now, since judge still reads the expected file from the scratch folder. Both go on
    // failure too, whether or not they were made.
    removeTree(caseFolder);
    removeTree(scratch);
    return outcome;
  }

  std::atomic<bool> stop{false};

 private:
  // The fill reads its own copy of the data file, which the program under test cannot touch.
  static void judge(Outcome& outcome, const std::string& expectedFile) {
    // Only a run that exited by itself goes on to the comparison; its exit status is not looked
    // at, so a right trace with a nonzero status still passes.
    switch (outcome.run.end) {
      case ProgramRun::End::kNotRun:
        outcome.kind = Outcome::Kind::kNotRun;
        return;
      case ProgramRun::End::kStopped:
        outcome.kind = Outcome::Kind::kStopped;
        return;
      case ProgramRun::End::kTimedOut:
        outcome.kind = Outcome::Kind::kTimedOut;
        return;
      case ProgramRun::End::kCrashed:
        outcome.kind = Outcome::Kind::kCrashed;
        return;
      case ProgramRun::End::kExited:
        break;
    }
    // Every trace begins with `clear`: nothing at all is no trace.
    if (outcome.run.out.empty()) {
      outcome.kind = Outcome::Kind::kSilent;
      return;
    }
    // Equal bytes settle most of the work cheaply: the full check below is made only when the two
    // texts differ.
    std::string expected;
    traceRun(
        expectedFile, [&expected](std::string_view lines) { expected += lines; },
        [](const std::string&) {});
    if (expected == outcome.run.out) return;
    const ExpectedRun run = [&expectedFile](Surface& surface, const Sleep& sleep) {
      std::vector<hrana> hrany;
      scanFill(surface, Pen(Color::Red), hrany, sleep, {}, {}, expectedFile.c_str());
    };
    outcome.report =
        readsAsTrace(outcome.run.out) ? checkTrace(run, outcome.run.out) : CheckReport{};
    // Output that does not read as a trace never reaches checkTrace, so its verdict and its brief
    // are filled in by hand.
    if (!readsAsTrace(outcome.run.out)) {
      outcome.report.verdict = CheckReport::Verdict::kDifferent;
      outcome.report.brief = "their output is no trace: its first line is no call";
    }
    // Texts that differ in bytes may still get the verdict kSame from checkTrace; the case then
    // counts as passed.
    if (outcome.report.verdict != CheckReport::Verdict::kSame)
      outcome.kind = Outcome::Kind::kDifferent;
  }

  const Program& program_;
  const HuntFolder& folder_;
  double timeout_;
  std::atomic<std::int64_t> serial_{0};
};

// Takes at most `most` lines, each indented by two spaces: "a\r\nb" gives "  a" and "  b". A line
// is cut to 200 bytes before it is escaped, so the shown line can be longer than that.
std::string firstLines(const std::string& text, std::size_t most) {
  std::string lines;
  std::size_t at = 0;
  for (std::size_t count = 0; count < most && at < text.size(); ++count) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line = std::string_view(text).substr(at, end - at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines += "  " + escapeForDisplay(line.substr(0, 200)) + "\n";
    at = end + 1;
  }
  return lines;
}

// How a run that did not give a trace ended, in one sentence.
std::string howItEnded(const Outcome& outcome, double timeout) {
  const ProgramRun& run = outcome.run;
  switch (outcome.kind) {
    case Outcome::Kind::kSilent:
      return "it printed nothing, and ended with status " + std::to_string(run.status) + ".";
    case Outcome::Kind::kCrashed:
      // A problem text means the run was ended for a reason of the hunt's own, such as too much
      // output, which says more than the signal's name.
      if (!run.problem.empty()) return "it was ended, as " + run.problem + ".";
      return "it crashed: it was ended by " + crashName(run.status) + ".";
    case Outcome::Kind::kTimedOut: {
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%g", timeout);
      return std::string("it did not end within ") + seconds +
             " s, and was ended then, with all it had started.";
    }
    default:
      return "its trace differs from the fill's.";
  }
}

struct Found {
  std::int64_t index;
  Outcome outcome;
};

}  // namespace

// Goes through setup, the hunt by threads, and the report of one failure. Trouble in setup or in
// starting the program returns kTrouble before any result is printed.
int huntCommand(const Options& options, const Diagnostics& say) {
  const CheckOptions& check = options.check;
  std::string problem;
  const std::unique_ptr<Program> program = Program::Find(check.command, problem);
  if (!program) {
    say("cannot run " + escapeForDisplay(shellWord(check.command.front())) + ": " + problem);
    return kTrouble;
  }
  // Made before the folder, so destroyed after it: on every return the folder is removed first,
  // and only then can a caught signal end the program.
  const Interruptions interruptions;
  const std::unique_ptr<HuntFolder> folder = HuntFolder::Create(problem);
  if (!folder) {
    say(problem);
    return kTrouble;
  }
  // Without a given seed a random one is drawn; it is printed at once and again at the end, so
  // that the hunt can be repeated.
  const std::uint64_t seed = check.seedGiven ? check.seed : std::random_device()();
  std::string command;
  // Each word brings its own leading space, so `command` can follow "--hunt" directly.
  for (const std::string& word : check.command) command += " " + escapeForDisplay(shellWord(word));
  const std::vector<HuntCase> taught = taughtCases();
  const std::int64_t taughtCount = static_cast<std::int64_t>(taught.size());
  const std::int64_t total = taughtCount + check.cases;
  char limits[160];
  std::snprintf(limits, sizeof limits, "for %g s at most; each run for %g s at most", check.seconds,
                check.timeout);
  const auto print = [](const std::string& text) {
    System::Console::Write(text);
    System::Console::Flush();
  };
  print("Hunting with seed " + std::to_string(seed) + ": " +
        counted(taughtCount, "case that teaches", "cases that teach") + ", then " +
        counted(check.cases, "polygon", "polygons") + " made from the seed, " + limits + ".\n");

  Hunt hunt(*program, *folder, check.timeout);
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(check.seconds));
  // `next` hands out indexes in rising order. `firstFailed` starts at the greatest value, so that
  // no index lies beyond it until a case fails.
  std::atomic<std::int64_t> next{0};
  std::atomic<std::int64_t> firstFailed{INT64_MAX};
  std::atomic<std::int64_t> tried{0};
  std::mutex foundLock;
  std::map<std::int64_t, Outcome> found;
  bool notRun = false;
  // Taught cases come first and polygons count from 0 after them: with 10 taught cases, index 12
  // is polygon 2. The same index gives the same data, which lets the report make it anew.
  const auto dataOfCase = [&](std::int64_t index) {
    return index < taughtCount ? taught[static_cast<std::size_t>(index)].data
                               : madePolygon(seed, static_cast<std::uint64_t>(index - taughtCount));
  };
  const auto work = [&] {
    for (;;) {
      const std::int64_t index = next++;
      // Only indexes above the first failure are given up. If case 7 fails while case 5 still
      // runs, case 5 goes on and can take its place, so a quick later failure does not hide an
      // earlier one.
      if (index >= total || index > firstFailed || Clock::now() >= deadline ||
          Interruptions::interrupted || hunt.stop) {
        return;
      }
      Outcome outcome = hunt.tryCase(dataOfCase(index));
      // A stopped run says nothing of the case, so it is not counted as tried.
      if (outcome.kind == Outcome::Kind::kStopped) return;
      ++tried;
      if (outcome.kind == Outcome::Kind::kSame) continue;
      // Guards `found`, `notRun` and `problem`, which the threads share.
      const std::lock_guard<std::mutex> held(foundLock);
      if (outcome.kind == Outcome::Kind::kNotRun) {
        notRun = true;
        problem = outcome.run.problem;
        // Ends the runs of the other threads too, since a program that cannot be started would
        // fail on every case.
        hunt.stop = true;
        return;
      }
      found.emplace(index, std::move(outcome));
      std::int64_t first = firstFailed;
      // Lowers `firstFailed` to this index unless it is lower already: with 9 stored, 4 replaces
      // it, and a later 6 does not. A failed exchange loads the stored value into `first`, so the
      // test is made afresh.
      while (index < first && !firstFailed.compare_exchange_weak(first, index)) {
      }
    }
  };
  // hardware_concurrency may return 0 where the number is unknown; the clamp then still gives one
  // thread.
  const unsigned atOnce = std::clamp(std::thread::hardware_concurrency(), 1u, kMostAtOnce);
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < atOnce; ++i) workers.emplace_back(work);
  // Once all are joined, `found`, `notRun` and `problem` can be read without the lock.
  for (std::thread& worker : workers) worker.join();
  const double took = std::chrono::duration<double>(Clock::now() - start).count();

  if (Interruptions::interrupted) return kTrouble;
  if (notRun) {
    say("cannot run " + escapeForDisplay(shellWord(check.command.front())) + ": " + problem);
    return kTrouble;
  }
  // The options given, besides the seed, as they were given.
  const CheckOptions defaults;
  // Only options that differ from their defaults are repeated: with --cases alone changed to 50,
  // this is " --cases 50".
  std::string given;
  if (check.cases != defaults.cases) given += " --cases " + std::to_string(check.cases);
  char number[40];
  for (const auto& [name, value, usual] :
       {std::tuple{" --seconds ", check.seconds, defaults.seconds},
        std::tuple{" --timeout ", check.timeout, defaults.timeout}}) {
    std::snprintf(number, sizeof number, "%g", value);
    if (value != usual) given += name + std::string(number);
  }
  if (check.page != defaults.page) given += " --page " + escapeForDisplay(shellWord(check.page));
  const std::string again = "To hunt again the same way: scanfill --seed " + std::to_string(seed) +
                            given + " --hunt" + command + "\n";
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", took);
  if (found.empty()) {
    const std::int64_t count = tried;
    std::string text =
        "No case differed: " + counted(count, "case", "cases") + " tried in " + seconds + " s";
    // A failure, an interruption or a failed start does not get here, so a count short of the
    // total is put down to the deadline.
    if (count < total) text += ", when the time was up";
    print(text + ".\n" + again);
    return kNothingDiffered;
  }

  // The map is ordered by index, so its first entry is the lowest failure; the others are not
  // reported.
  const std::int64_t index = found.begin()->first;
  Outcome first = std::move(found.begin()->second);
  // Numbers shown to the reader begin at 1: with 10 taught cases, index 12 is "Case 3 made from
  // seed ...", though madePolygon got 2.
  std::string name =
      "Case " + std::to_string(index - taughtCount + 1) + " made from seed " + std::to_string(seed);
  std::string shows;
  if (index < taughtCount) {
    const HuntCase& taughtCase = taught[static_cast<std::size_t>(index)];
    name = "Case " + std::to_string(index + 1) + ", " + taughtCase.name +
           (taughtCase.title.empty() ? "" : " (" + taughtCase.title + ")") + ", one that teaches";
    if (!taughtCase.sentence.empty()) shows = "What it shows: " + taughtCase.sentence + "\n";
  }
  std::string text = "The first case that failed, of " + counted(tried, "case", "cases") +
                     " tried in " + seconds + " s: " + name + ". On it, " +
                     howItEnded(first, check.timeout) + "\n" + shows;
  const std::string original = dataOfCase(index);
  std::string data = original;
  // Holds the outcome of the latest smaller case that still failed, so that the report below
  // speaks of the shrunk data. It begins as the first outcome, in case nothing smaller fails.
  Outcome last = first;
  if (first.kind != Outcome::Kind::kTimedOut) {
    // A candidate must fail in the same way, or shrinking a wrong trace could end at a crash with
    // another cause.
    const Outcome::Kind kind = first.kind;
    const Shrunk shrunk = shrink(
        original,
        [&](const std::string& candidate) {
          Outcome outcome = hunt.tryCase(candidate);
          if (outcome.kind != kind) return false;
          last = std::move(outcome);
          return true;
        },
        Clock::now() + kShrinking);
    data = shrunk.data;
    text += "Shrunk in " + counted(shrunk.runs, "run", "runs") + " from " +
            counted(static_cast<std::int64_t>(recordsOf(original).size()), "edge", "edges") +
            " to " + counted(static_cast<std::int64_t>(recordsOf(data).size()), "edge", "edges") +
            (shrunk.timeUp ? ", when the time for shrinking was up" : "") + "; its data.txt:\n";
  } else {
    text +=
        "A case that hangs is not shrunk, since each try would take the whole time; its "
        "data.txt:\n";
  }
  if (data.empty()) text += "  (empty)\n";
  // A final newline makes no extra line: "a\nb\n" shows two lines. The inner std::min keeps
  // remove_prefix within the text when the last line has no newline.
  for (std::string_view rest = data; !rest.empty();) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    text += "  " + escapeForDisplay(rest.substr(0, end)) + "\n";
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  if (last.kind == Outcome::Kind::kDifferent) {
    text += "What --check says of it:\n" + reportText(last.report);
  } else {
    text += "On it, " + howItEnded(last, check.timeout) + "\n";
  }
  if (!last.run.err.empty()) {
    text += "Its standard error began:\n" + firstLines(last.run.err, kErrorLines);
  }
  // The link carries the data printed above, shrunk where shrinking was done, not the case as
  // first tried.
  text += "The page with this polygon: " + pageLink(check.page, data) + "\n" + again;
  print(text);
  return kDiffered;
}

}  // namespace Scanfill
