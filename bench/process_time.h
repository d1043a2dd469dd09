#pragma once

#include <functional>
#include <string>
#include <vector>

// Processor time, user and system together, as the benchmarks of the trace and the check
// measure it: on a machine shared with other work, elapsed time says more about the others.
namespace Scanfill {

// Runs SCANFILL with `arguments`, its standard output in `out`, through /usr/bin/time: started
// from this process directly, it would count this one's memory as its own (Linux keeps the peak
// of the process image it replaces). Returns the processor time it took, and its peak resident
// size in `peakKilobytes`; exits with status 2 where it does not end with `wanted`.
double programMilliseconds(const std::string& scanfill, const std::vector<std::string>& arguments,
                           const char* out, int wanted, long& peakKilobytes);

// The processor time this process spent on `work`.
double milliseconds(const std::function<void()>& work);

// The times of the rounds of one measure.
struct Times {
  std::vector<double> ms;

  double least() const;
  double median() const;
  // "least (median)", to a tenth of a millisecond.
  std::string figure() const;
};

}  // namespace Scanfill
