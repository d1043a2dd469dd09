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
// The program is started through /usr/bin/time: started from this process directly, it would
// count this one's memory as its own (Linux keeps the peak of the process image it replaces).
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/null_surface.h"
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

double milliseconds(const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; }

// Runs the program with its standard output in kOut; returns the processor time it took, and
// its peak resident size in `peakKilobytes`.
double program(const std::string& scanfill, long& peakKilobytes) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, kOut, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> arguments = {"/usr/bin/time", "-f",     "%M",     "-o",
                                        "peak.txt",      scanfill, "--trace"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ) != 0) std::exit(2);
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::exit(2);
  }
  std::ifstream("peak.txt") >> peakKilobytes;
  return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

double processorMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double milliseconds(const std::function<void()>& work) {
  const double start = processorMilliseconds();
  work();
  return processorMilliseconds() - start;
}

struct Times {
  std::vector<double> ms;

  double least() const { return *std::min_element(ms.begin(), ms.end()); }
  double median() const {
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }
};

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
        programTimes.ms.push_back(program(scanfill, peak));
      }
    }
    const auto figure = [](const Times& t) {
      char text[40];
      std::snprintf(text, sizeof text, "%.1f (%.1f)", t.least(), t.median());
      return std::string(text);
    };
    // What the trace adds to the fill, against what writing its lines alone costs.
    const double extra = traceTimes.least() - fillTimes.least();
    std::printf(
        "%-9d %-16s %-16s %-16s %-16s %-11.2f %-12.2f %s\n", edges, figure(fillTimes).c_str(),
        figure(linesTimes).c_str(), figure(traceTimes).c_str(), figure(writeTimes).c_str(),
        traceTimes.least() / fillTimes.least(), extra / writeTimes.least(),
        scanfill.empty()
            ? "-"
            : (figure(programTimes) + ", peak " + std::to_string(peak / 1024) + " MB").c_str());
    std::printf("%-9s %.1f MB of trace, %zu lines, in %zu blocks\n", "", bytes / 1048576.0,
                lineCount, blocks.size());
  }
  fs::current_path(directory.parent_path());
  fs::remove_all(directory);
  return 0;
}
