/*
 * Measures processor time in milliseconds, for work inside this process by its own CPU clock and
 * for a started program by the usage the system reports when it ends. Times then reduces the
 * rounds of either kind to a least and a median.
 */
#include "bench/process_time.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace Scanfill {
namespace {

double milliseconds(const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; }

double processorMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

}  // namespace

double programMilliseconds(const std::string& scanfill, const std::vector<std::string>& arguments,
                           const char* out, int wanted, long& peakKilobytes) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Descriptor 1 is opened in the child alone, so this process keeps its own standard output.
  posix_spawn_file_actions_addopen(&files, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // time writes the peak to a file of its own, which keeps it out of the program's output;
  // peak.txt lands in the working directory.
  std::vector<std::string> line = {"/usr/bin/time", "-f", "%M", "-o", "peak.txt", scanfill};
  line.insert(line.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of `line`, so `line` must not change from here until the spawn.
  for (std::string& argument : line) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ) != 0) std::exit(2);
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  rusage usage{};
  // time passes on the exit status of the program it ran, so this compares the program's own
  // status.
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != wanted) {
    std::fprintf(stderr, "%s %s ended otherwise than with %d\n", scanfill.c_str(),
                 arguments.empty() ? "" : arguments.front().c_str(), wanted);
    std::exit(2);
  }
  std::ifstream("peak.txt") >> peakKilobytes;
  // The usage covers time itself and the program it waited for.
  return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

double milliseconds(const std::function<void()>& work) {
  const double start = processorMilliseconds();
  work();
  return processorMilliseconds() - start;
}

double Times::least() const { return *std::min_element(ms.begin(), ms.end()); }

double Times::median() const {
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  // With an even count this is the upper of the two middle values: 1, 2, 3, 4 gives index 2, so 3.
  return sorted[sorted.size() / 2];
}

std::string Times::figure() const {
  char text[40];
  std::snprintf(text, sizeof text, "%.1f (%.1f)", least(), median());
  return text;
}

}  // namespace Scanfill
