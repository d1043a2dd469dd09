// What a trace costs beyond the fill: on 100,000 and 1,000,000 edges (5 rows tall, strewn over
// the drawing area), side by side in one run, taken in turn round after round,
//   fill     one fill of the data file (load and fill) on a surface that draws nothing,
//   lines    the same run making its trace's lines (cli/trace_run.h), handed to nobody,
//   trace    the same run writing its trace to a file, as --trace writes it,
//   write    writing the same trace's bytes, made beforehand, to the same file, in the blocks
//            the trace hands on: what writing its lines costs alone,
//   program  `SCANFILL --trace` itself on the same file, its output to the same file, when
//            SCANFILL is given: a process started afresh, its start-up and the first touch of
//            its memory included, which the runs inside this one have behind them; and its peak
//            resident memory, as /usr/bin/time reports it.
// Each figure is processor time, user and system together, as the process (or the program's
// own process) spent it: on a machine shared with other work, elapsed time says more about the
// others than about the trace. The least of the rounds, the median in brackets.
//
// Usage: trace_bench [ROUNDS [SCANFILL]]   (7 rounds unless given)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/null_surface.h"
#include "bench/process_time.h"
#include "bench/working_directory.h"
#include "cli/trace_run.h"
#include "fill/scan/scan_fill.h"
#include "tests/edge_files.h"

namespace {

namespace fs = std::filesystem;
using namespace Scanfill;

constexpr const char* kOut = "trace.out";

// Calls `write` with a file opened afresh for the trace, and closes it.
void intoFile(const std::function<void(std::FILE*)>& write) {
  std::FILE* out = std::fopen(kOut, "wb");
  if (out == nullptr) std::exit(2);
  write(out);
  if (std::fclose(out) != 0) std::exit(2);
}

void fill() {
  NullSurface surface;
  std::vector<hrana> hrany;
  scanFill(surface, Pen(Color::Red), hrany, skipSleep);
}

void lines() {
  traceRun(
      kDataFileName, [](std::string_view) {}, [](const std::string&) {});
}

void trace() {
  intoFile([](std::FILE* out) {
    traceRun(
        kDataFileName,
        [out](std::string_view lines) { std::fwrite(lines.data(), 1, lines.size(), out); },
        [](const std::string&) {});
  });
}

// The trace's blocks, as traceRun hands them on.
std::vector<std::string> traceBlocks() {
  std::vector<std::string> blocks;
  traceRun(
      kDataFileName, [&blocks](std::string_view lines) { blocks.emplace_back(lines); },
      [](const std::string&) {});
  return blocks;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::stoi(argv[1]) : 7;
  const std::string scanfill = argc > 2 ? fs::absolute(argv[2]).string() : "";

  std::string pattern = (fs::temp_directory_path() / "scanfill-trace-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 2;
  const fs::path directory = pattern;
  const WorkingDirectory cwd(directory);

  std::printf("%-9s %-16s %-16s %-16s %-16s %-11s %-12s %s\n", "edges", "fill ms", "lines ms",
              "trace ms", "write ms", "trace/fill", "extra/write", "program ms");
  for (const int edges : {100000, 1000000}) {
    {
      std::ofstream out(kDataFileName, std::ios::binary);
      writeScatteredEdges(out, edges, 5);
    }
    const std::vector<std::string> blocks = traceBlocks();
    std::size_t bytes = 0;
    std::size_t lineCount = 0;
    for (const std::string& block : blocks) {
      bytes += block.size();
      lineCount += static_cast<std::size_t>(std::count(block.begin(), block.end(), '\n'));
    }

    Times fillTimes, linesTimes, traceTimes, writeTimes, programTimes;
    long peak = 0;
    for (int round = 0; round < rounds; ++round) {
      fillTimes.ms.push_back(milliseconds(fill));
      linesTimes.ms.push_back(milliseconds(lines));
      traceTimes.ms.push_back(milliseconds(trace));
      writeTimes.ms.push_back(milliseconds([&blocks] {
        intoFile([&blocks](std::FILE* out) {
          for (const std::string& block : blocks) std::fwrite(block.data(), 1, block.size(), out);
        });
      }));
      if (!scanfill.empty()) {
        programTimes.ms.push_back(programMilliseconds(scanfill, {"--trace"}, kOut, 0, peak));
      }
    }
    // What the trace adds to the fill, against what writing its lines alone costs.
    const double extra = traceTimes.least() - fillTimes.least();
    std::printf(
        "%-9d %-16s %-16s %-16s %-16s %-11.2f %-12.2f %s\n", edges, fillTimes.figure().c_str(),
        linesTimes.figure().c_str(), traceTimes.figure().c_str(), writeTimes.figure().c_str(),
        traceTimes.least() / fillTimes.least(), extra / writeTimes.least(),
        scanfill.empty()
            ? "-"
            : (programTimes.figure() + ", peak " + std::to_string(peak / 1024) + " MB").c_str());
    std::printf("%-9s %.1f MB of trace, %zu lines, in %zu blocks\n", "", bytes / 1048576.0,
                lineCount, blocks.size());
  }
  fs::current_path(directory.parent_path());
  fs::remove_all(directory);
  return 0;
}
