// Measures the fill's work outside its pauses against the baseline, on the data files of
// bench_cases.cpp, and prints a summary with the ratios and whether each target is met.
//
// Both fills start from the same edges, loaded once from the case's data file; reading and
// loading are measured apart. The surface draws nothing and the pause returns at once.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_cases.h"
#include "bench/bench_summary.h"
#include "bench/null_surface.h"
#include "bench/working_directory.h"
#include "fill/read/load_edges.h"
#include "fill/scan/scan_fill.h"
#include "tests/baseline_fill.h"

namespace Scanfill {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Fill = void (*)(Surface&, const Pen&, std::vector<hrana>&, const Sleep&);

void readFromMemory(benchmark::State& state, const BenchCase& c) {
  std::vector<hrana> hrany;
  for (auto _ : state) {
    MemoryBytes in(c.content);
    readEdges(in, hrany);
    benchmark::DoNotOptimize(hrany.data());
  }
  state.counters["edges"] = static_cast<double>(hrany.size());
}

void loadFromFile(benchmark::State& state, const BenchCase& c) {
  const WorkingDirectory cwd(c.directory);
  std::vector<hrana> hrany;
  for (auto _ : state) {
    loadEdges(hrany);
    benchmark::DoNotOptimize(hrany.data());
  }
}

// Times `fill` on a fresh copy of the case's loaded edges, since a fill shortens them in place.
// The copy lies outside the measured time, like the loading it stands for. The clock is read
// right around the fill instead of pausing the benchmark's timer, whose pause and resume read
// the process's CPU time through system calls that cost more than the smallest fills.
void measureFill(benchmark::State& state, const BenchCase& c, Fill fill) {
  std::vector<hrana> hrany;
  NullSurface surface;
  const Pen pero(Color::Red);
  const Sleep sleep = skipSleep;
  for (auto _ : state) {
    hrany = c.edges;
    const auto start = Clock::now();
    fill(surface, pero, hrany, sleep);
    const auto end = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["lines"] = static_cast<double>(surface.lines / state.iterations());
}

void coreFill(benchmark::State& state, const BenchCase& c) {
  measureFill(state, c,
              [](Surface& surface, const Pen& pero, std::vector<hrana>& hrany, const Sleep& sleep) {
                fillEdges(surface, pero, hrany, sleep);
              });
}

void baseline(benchmark::State& state, const BenchCase& c) { measureFill(state, c, baselineFill); }

// The longest stretch of work between two pauses of one fill, from its first pause on: what
// one row's work holds the window up beyond the pause that follows its spans.
double longestWorkBetweenPauses(const BenchCase& c) {
  std::vector<hrana> hrany = c.edges;
  NullSurface surface;
  std::optional<Clock::time_point> last;
  Clock::duration longest{};
  const Sleep timedSleep = [&](int) {
    const auto now = Clock::now();
    if (last) longest = std::max(longest, now - *last);
    last = Clock::now();
  };
  fillEdges(surface, Pen(Color::Red), hrany, timedSleep);
  return std::chrono::duration<double>(longest).count();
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
  std::vector<BenchCase> cases = makeCases();
  prepareCases(cases, root);

  for (const BenchCase& c : cases) {
    const auto add = [&](const std::string& kind,
                         void (*measure)(benchmark::State&, const BenchCase&)) {
      auto* b = benchmark::RegisterBenchmark(
          (kind + "/" + c.name).c_str(),
          [&c, measure](benchmark::State& state) { measure(state, c); });
      return b->Unit(benchmark::kMillisecond);
    };
    add("read", readFromMemory)->UseRealTime();
    add("load", loadFromFile)->UseRealTime();
    add("fill", coreFill)->UseManualTime();
    auto* slow = add("baseline", baseline)->UseManualTime();
    if (c.slowBaseline) slow->Iterations(1);
  }

  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  std::map<std::string, double> longestWork;
  for (const BenchCase& c : cases) longestWork[c.name] = longestWorkBetweenPauses(c);
  const bool met = summarize(cases, collector.seconds, longestWork);
  benchmark::Shutdown();
  fs::remove_all(root);
  return met ? 0 : 1;
}
