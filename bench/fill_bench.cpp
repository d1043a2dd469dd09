// Measures the fill's work outside its pauses against the baseline, on the data files of
// edge_files.h, and prints a summary with the ratios and whether each target is met.
//
// The core's only entry point reads the data file itself, so its fill alone is taken as the
// whole run less the loading of the same file, both measured in this run. The baseline starts
// from edges already loaded.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/baseline_fill.h"
#include "bench/edge_files.h"
#include "bench/null_surface.h"
#include "fill/load_edges.h"
#include "fill/scan_fill.h"

namespace Scanfill {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Target {
  std::optional<double> maxSeconds;  // For the whole run, reading included.
  std::optional<double> minRatio;    // Baseline time over the core's fill time.
};

struct Case {
  std::string name;
  std::string description;
  std::function<void(std::ostream&)> write;
  Target target;
  bool slowBaseline = false;  // Takes seconds or more: one iteration is enough.
  std::string content = {};
  fs::path directory = {};
};

std::vector<Case> makeCases() {
  return {
      {"short_100000",
       "100,000 edges 5 rows tall in the drawing area",
       [](std::ostream& out) { writeScatteredEdges(out, 100000, 5); },
       {{}, 4.0}},
      {"short_1000",
       "1,000 edges 5 rows tall in the drawing area",
       [](std::ostream& out) { writeScatteredEdges(out, 1000, 5); },
       {}},
      {"short_10",
       "10 edges 5 rows tall in the drawing area",
       [](std::ostream& out) { writeScatteredEdges(out, 10, 5); },
       {}},
      {"rows50_100000",
       "100,000 edges 50 rows tall in the drawing area",
       [](std::ostream& out) { writeScatteredEdges(out, 100000, 50); },
       {{}, 1.0}},
      {"circle_100000",
       "circle of 100,000 edges, 400,000 rows high",
       [](std::ostream& out) { writeCircle(out, 100000, 400000.0); },
       {1.0, 100.0},
       true},
      {"deep_limit",
       "triangle + one upside-down edge at row 2e9",
       [](std::ostream& out) { writeDeepLimit(out); },
       {0.010, {}},
       true},
  };
}

// Makes `directory` the working directory for the life of the object.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const fs::path& directory) : previous_(fs::current_path()) {
    fs::current_path(directory);
  }
  ~WorkingDirectory() { fs::current_path(previous_); }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  fs::path previous_;
};

void readFromMemory(benchmark::State& state, const Case& c) {
  std::vector<hrana> hrany;
  for (auto _ : state) {
    state.PauseTiming();
    std::istringstream in(c.content);
    state.ResumeTiming();
    readEdges(in, hrany);
    benchmark::DoNotOptimize(hrany.data());
  }
  state.counters["edges"] = static_cast<double>(hrany.size());
}

void loadFromFile(benchmark::State& state, const Case& c) {
  const WorkingDirectory cwd(c.directory);
  std::vector<hrana> hrany;
  for (auto _ : state) {
    loadEdges(hrany);
    benchmark::DoNotOptimize(hrany.data());
  }
}

void coreRun(benchmark::State& state, const Case& c) {
  const WorkingDirectory cwd(c.directory);
  std::vector<hrana> hrany;
  NullSurface surface;
  const Pen pero(Color::Red);
  for (auto _ : state) scanFill(surface, pero, hrany, skipPause);
  state.counters["lines"] = static_cast<double>(surface.lines / state.iterations());
}

void baselineRun(benchmark::State& state, const Case& c) {
  const WorkingDirectory cwd(c.directory);
  std::vector<hrana> loaded;
  loadEdges(loaded);
  std::vector<hrana> hrany;
  NullSurface surface;
  const Pen pero(Color::Red);
  for (auto _ : state) {
    state.PauseTiming();
    hrany = loaded;
    state.ResumeTiming();
    baselineFill(surface, pero, hrany, skipPause);
  }
  state.counters["lines"] = static_cast<double>(surface.lines / state.iterations());
}

// The longest stretch of work between two pauses of one run, from its first pause on: what
// one row's work holds the window up beyond the pause that follows its spans.
double longestWorkBetweenPauses(const Case& c) {
  const WorkingDirectory cwd(c.directory);
  std::vector<hrana> hrany;
  NullSurface surface;
  std::optional<Clock::time_point> last;
  Clock::duration longest{};
  const Pause timedPause = [&](int) {
    const auto now = Clock::now();
    if (last) longest = std::max(longest, now - *last);
    last = Clock::now();
  };
  scanFill(surface, Pen(Color::Red), hrany, timedPause);
  return std::chrono::duration<double>(longest).count();
}

// Keeps each benchmark's mean real time per iteration, in seconds, besides printing as usual.
class Collector : public benchmark::ConsoleReporter {
 public:
  // Colours only for a terminal, so that a log stays plain text.
  Collector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
        seconds[run.run_name.function_name] =
            run.real_accumulated_time / static_cast<double>(run.iterations);
      }
    }
  }

  std::map<std::string, double> seconds;
};

std::string milliseconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds * 1e3);
  return text;
}

// Prints one markdown table row per case; returns whether every target was met.
bool summarize(const std::vector<Case>& cases, const std::map<std::string, double>& seconds) {
  std::printf(
      "\n| case | read from memory (ms) | load from file (ms) | core, whole run (ms) | core fill "
      "= run - load (ms) | baseline fill (ms) | baseline / core fill | longest work between "
      "pauses (ms) | target | met |\n|---|---|---|---|---|---|---|---|---|---|\n");
  bool allMet = true;
  for (const Case& c : cases) {
    const auto at = [&](const std::string& kind) {
      const auto found = seconds.find(kind + "/" + c.name);
      return found == seconds.end() ? -1.0 : found->second;
    };
    const double read = at("read"), load = at("load"), run = at("core"), base = at("baseline");
    if (run < 0.0) continue;  // Left out by a filter.
    const double fill = std::max(run - load, 1e-9);
    const double ratio = base / fill;
    std::string target;
    bool met = true;
    if (c.target.maxSeconds) {
      target += "run <= " + milliseconds(*c.target.maxSeconds) + " ms";
      met = met && run <= *c.target.maxSeconds;
    }
    if (c.target.minRatio) {
      char text[32];
      std::snprintf(text, sizeof text, "%sratio >= %g", target.empty() ? "" : ", ",
                    *c.target.minRatio);
      target += text;
      met = met && ratio >= *c.target.minRatio;
    }
    allMet = allMet && met;
    std::printf("| %s: %s | %s | %s | %s | %s | %s | %.1f | %s | %s | %s |\n", c.name.c_str(),
                c.description.c_str(), milliseconds(read).c_str(), milliseconds(load).c_str(),
                milliseconds(run).c_str(), milliseconds(fill).c_str(), milliseconds(base).c_str(),
                ratio, milliseconds(longestWorkBetweenPauses(c)).c_str(),
                target.empty() ? "-" : target.c_str(), target.empty() ? "-" : (met ? "yes" : "NO"));
  }
  return allMet;
}

}  // namespace
}  // namespace Scanfill

int main(int argc, char** argv) {
  using namespace Scanfill;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

  std::string pattern = (fs::temp_directory_path() / "scanfill-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 2;
  const fs::path root = pattern;

  std::vector<Case> cases = makeCases();
  for (Case& c : cases) {
    std::ostringstream out;
    c.write(out);
    c.content = out.str();
    c.directory = root / c.name;
    fs::create_directory(c.directory);
    std::ofstream(c.directory / kDataFileName, std::ios::binary) << c.content;
  }
  for (const Case& c : cases) {
    const auto add = [&](const std::string& kind, void (*measure)(benchmark::State&, const Case&)) {
      auto* b = benchmark::RegisterBenchmark(
          (kind + "/" + c.name).c_str(),
          [&c, measure](benchmark::State& state) { measure(state, c); });
      b->Unit(benchmark::kMillisecond)->UseRealTime();
      return b;
    };
    add("read", readFromMemory);
    add("load", loadFromFile);
    add("core", coreRun);
    auto* baseline = add("baseline", baselineRun);
    if (c.slowBaseline) baseline->Iterations(1);
  }

  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  const bool met = summarize(cases, collector.seconds);
  benchmark::Shutdown();
  fs::remove_all(root);
  return met ? 0 : 1;
}
