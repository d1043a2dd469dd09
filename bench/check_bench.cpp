// What --check of a trace costs against --trace of the same file: on 100,000 and 1,000,000 edges
// (5 rows tall, strewn over the drawing area, as trace_bench measures), their trace being the
// program's own, so that the two are the same and the comparison walks every call. Side by side
// in one run, taken in turn round after round:
//   trace    one fill of the data file making its trace's lines, handed to nobody (in process),
//   check    the same fill compared, as it goes, with the trace read beforehand (in process),
//   program  `SCANFILL --trace` and `SCANFILL --check theirs.calls`, each started afresh, their
//            output to a file, with their processor time and peak resident memory as
//            /usr/bin/time reports it, when SCANFILL is given.
// Processor time, user and system, the least of the rounds and the median in brackets; the
// targets: --check at most twice the time of --trace, and its memory at most --trace's plus the
// size of their trace.
//
// Usage: check_bench [ROUNDS [SCANFILL]]   (7 rounds unless given)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/process_time.h"
#include "bench/working_directory.h"
#include "cli/check_trace.h"
#include "cli/trace_run.h"
#include "fill/scan/scan_fill.h"
#include "tests/edge_files.h"

namespace {

namespace fs = std::filesystem;
using namespace Scanfill;

constexpr const char* kTheirs = "theirs.calls";

const ExpectedRun kRun = [](Surface& surface, const Sleep& sleep) {
  std::vector<hrana> hrany;
  scanFill(surface, Pen(Color::Red), hrany, sleep);
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::stoi(argv[1]) : 7;
  const std::string scanfill = argc > 2 ? fs::absolute(argv[2]).string() : "";

  std::string pattern = (fs::temp_directory_path() / "scanfill-check-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 2;
  const fs::path directory = pattern;
  const WorkingDirectory cwd(directory);

  std::printf("%-9s %-18s %-18s %-11s %-20s %-20s %-11s %s\n", "edges", "trace ms", "check ms",
              "check/trace", "program --trace ms", "program --check ms", "check/trace",
              "peak MB: --trace, --check, their trace");
  int status = 0;
  for (const int edges : {100000, 1000000}) {
    {
      std::ofstream out(kDataFileName, std::ios::binary);
      writeScatteredEdges(out, edges, 5);
    }
    std::string theirs;
    traceRun(
        kDataFileName, [&theirs](std::string_view lines) { theirs += lines; },
        [](const std::string&) {});
    std::ofstream(kTheirs, std::ios::binary) << theirs;

    Times traceTimes, checkTimes, traceProgram, checkProgram;
    long tracePeak = 0, checkPeak = 0;
    for (int round = 0; round < rounds; ++round) {
      traceTimes.ms.push_back(milliseconds([] {
        traceRun(
            kDataFileName, [](std::string_view) {}, [](const std::string&) {});
      }));
      checkTimes.ms.push_back(milliseconds([&theirs] {
        if (checkTrace(kRun, theirs).verdict != CheckReport::Verdict::kSame) std::exit(2);
      }));
      if (!scanfill.empty()) {
        traceProgram.ms.push_back(
            programMilliseconds(scanfill, {"--trace"}, "out.txt", 0, tracePeak));
        checkProgram.ms.push_back(
            programMilliseconds(scanfill, {"--check", kTheirs}, "out.txt", 0, checkPeak));
      }
    }
    const double ratio = checkTimes.least() / traceTimes.least();
    const double programRatio = scanfill.empty() ? 0 : checkProgram.least() / traceProgram.least();
    const double theirsMegabytes = theirs.size() / 1048576.0;
    char peaks[80] = "-";
    if (!scanfill.empty()) {
      std::snprintf(peaks, sizeof peaks, "%.1f, %.1f, %.1f", tracePeak / 1024.0, checkPeak / 1024.0,
                    theirsMegabytes);
    }
    std::printf("%-9d %-18s %-18s %-11.2f %-20s %-20s %-11.2f %s\n", edges,
                traceTimes.figure().c_str(), checkTimes.figure().c_str(), ratio,
                scanfill.empty() ? "-" : traceProgram.figure().c_str(),
                scanfill.empty() ? "-" : checkProgram.figure().c_str(), programRatio, peaks);
    std::printf("%-9s %zu bytes of trace, %zu lines\n", "", theirs.size(),
                static_cast<std::size_t>(std::count(theirs.begin(), theirs.end(), '\n')));
    // The targets, on the program where it is measured, else in process.
    const double measured = scanfill.empty() ? ratio : programRatio;
    if (measured > 2.0) {
      std::printf("%-9s missed: --check takes %.2f times --trace's time (at most 2)\n", "",
                  measured);
      status = 1;
    }
    if (!scanfill.empty() && checkPeak > tracePeak + static_cast<long>(theirs.size() / 1024)) {
      std::printf("%-9s missed: --check peaks at %.1f MB, above --trace's %.1f MB and %.1f MB\n",
                  "", checkPeak / 1024.0, tracePeak / 1024.0, theirsMegabytes);
      status = 1;
    }
  }
  fs::current_path(directory.parent_path());
  fs::remove_all(directory);
  return status;
}
