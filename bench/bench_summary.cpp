/*
 * Gathers the mean times of a benchmark run and sets them against each case's targets. Collector
 * fills its map while the benchmarks report, and summarize looks the times up afterwards by kind
 * and case name, so the names registered for the benchmarks must keep the form "fill/short_10". A
 * negative time stands for one that was not measured.
 */
#include "bench/bench_summary.h"

#include <unistd.h>

#include <cstdio>

namespace Scanfill {
namespace {

// Takes seconds: 0.0125 gives "12.500", and a negative value gives a dash.
std::string milliseconds(double seconds) {
  if (seconds < 0.0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds * 1e3);
  return text;
}

}  // namespace

// Colours only for a terminal, so that a log stays plain text.
Collector::Collector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

// The base class is called first because the override would otherwise silence the usual console
// output.
void Collector::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // With manual timing the real time reported is the time the benchmark measured itself.
    if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
      // The accumulated time covers all iterations: 2 s over 500 iterations is stored as 0.004.
      // The function name leaves out suffixes such as the one for manual timing, so the plain key
      // is found later. A repeated run overwrites the earlier value.
      seconds[run.run_name.function_name] =
          run.real_accumulated_time / static_cast<double>(run.iterations);
    }
  }
}

bool summarize(const std::vector<BenchCase>& cases, const std::map<std::string, double>& seconds,
               const std::map<std::string, double>& longestWork) {
  std::printf(
      "\n| case | read from memory (ms) | load from file (ms) | core fill (ms) | baseline fill "
      "(ms) | baseline / core | longest work between pauses (ms) | target | met |\n"
      "|---|---|---|---|---|---|---|---|---|\n");
  bool allMet = true;
  for (const BenchCase& c : cases) {
    const auto at = [&](const std::map<std::string, double>& times, const std::string& key) {
      const auto found = times.find(key);
      return found == times.end() ? -1.0 : found->second;
    };
    const double read = at(seconds, "read/" + c.name), load = at(seconds, "load/" + c.name);
    const double fill = at(seconds, "fill/" + c.name), base = at(seconds, "baseline/" + c.name);
    // A case skipped here leaves allMet as it was.
    if (fill < 0.0 || load < 0.0) continue;  // Left out by a filter.
    // Meaningless when the baseline is missing (-1), so each use below checks `base` first.
    const double ratio = base / fill;
    std::string target;
    bool met = true;
    if (c.target.maxSeconds) {
      target += "load + fill <= " + milliseconds(*c.target.maxSeconds) + " ms";
      met = met && load + fill <= *c.target.maxSeconds;
    }
    if (c.target.minRatio) {
      char text[48];
      // With both targets set the cell reads, for example, "load + fill <= 1000.000 ms, ratio >=
      // 100".
      std::snprintf(text, sizeof text, "%sratio >= %g", target.empty() ? "" : ", ",
                    *c.target.minRatio);
      target += text;
      // A ratio target counts as missed when the baseline was not measured.
      met = met && base >= 0.0 && ratio >= *c.target.minRatio;
    }
    allMet = allMet && met;
    char ratioText[32] = "-";
    if (base >= 0.0) std::snprintf(ratioText, sizeof ratioText, "%.1f", ratio);
    std::printf("| %s: %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", c.name.c_str(),
                c.description.c_str(), milliseconds(read).c_str(), milliseconds(load).c_str(),
                milliseconds(fill).c_str(), milliseconds(base).c_str(), ratioText,
                milliseconds(at(longestWork, c.name)).c_str(),
                target.empty() ? "-" : target.c_str(), target.empty() ? "-" : (met ? "yes" : "NO"));
  }
  return allMet;
}

}  // namespace Scanfill
