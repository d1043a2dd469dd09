#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/bench_cases.h"

namespace Scanfill {

// Prints the benchmarks as usual and keeps each one's mean time per iteration, in seconds, by
// its name ("fill/short_10").
class Collector : public benchmark::ConsoleReporter {
 public:
  Collector();
  void ReportRuns(const std::vector<Run>& runs) override;

  std::map<std::string, double> seconds;
};

// Prints one Markdown table row per measured case, with the ratio to the baseline and whether
// each target is met; returns whether all of them are. `longestWork` holds, by case name, the
// longest work between two pauses of one fill, in seconds.
bool summarize(const std::vector<BenchCase>& cases, const std::map<std::string, double>& seconds,
               const std::map<std::string, double>& longestWork);

}  // namespace Scanfill
