// Measures how long a fill run holds its caller's thread between two keep-alive calls, the
// longest time a window could go without handling its events, on data files that make the run
// work long without pausing: reading, preparing the edges, rows without a span, the outline.
//
// Usage: keep_alive_gaps   (prints a Markdown table; fails when a gap exceeds 20 ms)
// Each file is written into a fresh directory as data.txt and filled once, completely, on a
// surface that draws nothing and with pauses that return at once, so that only the run's own
// work is timed. A run that would take longer than kRunLimit is stopped there through its
// keep-alive, which is measured all the same.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/null_surface.h"
#include "fill/read/load_edges.h"
#include "fill/scan/scan_fill.h"
#include "tests/edge_files.h"

namespace {

namespace fs = std::filesystem;
using namespace Scanfill;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kRunLimit{5};
constexpr double kTargetMs = 20.0;

struct GapCase {
  const char* description;
  std::function<void(std::ostream&)> write;
};

struct Gaps {
  double longestMs = 0;
  long calls = 0;
  double runMs = 0;
  bool stopped = false;
};

// One complete run on the data file in the working directory, timing the work between
// keep-alive calls; the run's start and end count as calls.
Gaps measure() {
  NullSurface surface;
  std::vector<hrana> hrany;
  Gaps gaps;
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  const auto note = [&](Clock::time_point now) {
    gaps.longestMs =
        std::max(gaps.longestMs, std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  };
  scanFill(surface, Pen(Color::Red), hrany, skipSleep, {}, [&] {
    const Clock::time_point now = Clock::now();
    note(now);
    ++gaps.calls;
    gaps.stopped = now - start > kRunLimit;
    last = Clock::now();  // What the caller does with the thread is not the run's work.
    return !gaps.stopped;
  });
  const Clock::time_point end = Clock::now();
  note(end);
  gaps.runMs = std::chrono::duration<double, std::milli>(end - start).count();
  return gaps;
}

void writeTriangle(std::ostream& out) { out << "100 200 150 50\n200 200 150 50\n"; }

}  // namespace

int main() {
  const std::vector<GapCase> cases = {
      {"the example triangle", writeTriangle},
      {"100 MB of white space, then the triangle",
       [](std::ostream& out) {
         const std::string block(1 << 20, ' ');
         for (int i = 0; i < 100; ++i) out << block;
         writeTriangle(out);
       }},
      {"a number 100 million digits long, then the triangle",
       [](std::ostream& out) {
         const std::string block(1 << 20, '7');
         out << "0.";
         for (int i = 0; i < 100; ++i) out << block;
         out << " 200 150 50\n200 200 150 50\n";
       }},
      {"a million edges, 5 rows tall, strewn over the area",
       [](std::ostream& out) { writeScatteredEdges(out, 1000000, 5); }},
      {"a million edges crossing the same 10 rows",
       [](std::ostream& out) { writeStackedEdges(out, 1000000, 10); }},
      {"a circle of 100,000 edges, 400,000 rows high",
       [](std::ostream& out) { writeCircle(out, 100000, 400000.0); }},
      {"two collinear edges over 647 million rows without a span",
       [](std::ostream& out) {
         out << "1000000000 3000000001 500000000 1500000001\n"
                "999999999 2999999998 500000000 1500000001\n";
       }},
  };

  std::string pattern = (fs::temp_directory_path() / "scanfill-gaps-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 2;
  const fs::path directory = pattern;
  const fs::path previous = fs::current_path();
  fs::current_path(directory);

  bool met = true;
  std::printf(
      "| Data file (bench/keep_alive_gaps) | Longest work between keep-alive calls | "
      "Calls | Run | Target |\n|---|---|---|---|---|\n");
  for (const GapCase& c : cases) {
    {
      std::ofstream out(kDataFileName, std::ios::binary);
      c.write(out);
    }
    const Gaps gaps = measure();
    met = met && gaps.longestMs <= kTargetMs;
    std::printf("| %s | %.2f ms | %ld | %.0f ms%s | <= %.0f ms, %s |\n", c.description,
                gaps.longestMs, gaps.calls, gaps.runMs, gaps.stopped ? " (stopped)" : "", kTargetMs,
                gaps.longestMs <= kTargetMs ? "met" : "MISSED");
    std::fflush(stdout);
  }
  fs::current_path(previous);
  fs::remove_all(directory);
  return met ? 0 : 1;
}
