#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Scanfill {

// How a run of the program under test ended.
struct ProgramRun {
  enum class End {
    kExited,    // By itself: `status` is its exit status.
    kCrashed,   // Ended by the system: `status` is the signal, or on Windows the exception code.
    kTimedOut,  // Still running when its time was up, and ended then with all it started.
    kStopped,   // Ended because the hunt was interrupted.
    kNotRun,    // It could not be started: `problem` says why.
  };

  End end = End::kNotRun;
  unsigned long status = 0;
  std::string problem;
  std::string out;  // Its standard output, byte for byte.
  std::string err;  // Its standard error.
};

// A folder of the hunt's own, in the system's folder for temporary files, that goes with
// everything in it when the object does. Each case runs in a new folder inside it.
class HuntFolder {
 public:
  // Makes the folder; null, with `problem` saying why, where it cannot.
  static std::unique_ptr<HuntFolder> Create(std::string& problem);

  HuntFolder(const HuntFolder&) = delete;
  HuntFolder& operator=(const HuntFolder&) = delete;
  // Removes the folder and all in it. Links found inside are removed, never followed.
  ~HuntFolder();

  const std::string& path() const { return path_; }

 private:
  explicit HuntFolder(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

// The program under test: COMMAND found as the system finds a command (along PATH where its
// name holds no folder, else from the current folder), with its arguments as given, no shell.
class Program {
 public:
  // Null, with `problem` saying why, where COMMAND cannot be found.
  static std::unique_ptr<Program> Find(const std::vector<std::string>& command,
                                       std::string& problem);

  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  virtual ~Program() = default;

  // Runs it in `folder` with standard input empty, its standard output and error going to files
  // in `scratch` (a folder of the hunt's that it is not shown), for `seconds` at most; reads
  // them back once it has ended, and ends whatever it left running. `stop`, once set, ends
  // it at once. Safe to call from several threads at once.
  virtual ProgramRun Run(const std::string& folder, const std::string& scratch, double seconds,
                         const std::atomic<bool>& stop) const = 0;

 protected:
  Program() = default;
};

// One run of the program under test, made by `start` (a Program's Run), started again twice at
// most where it could not be started, a longer `pause` before each try: a system can be short of
// processes or handles for a moment on a loaded machine (under Wine a start once failed so, with
// "Internal error"), which says nothing of the program. A start that fails three times running
// is the hunt's trouble; once `stop` is set, none is tried again.
template <typename Start>
ProgramRun startTryingAgain(const Start& start, const std::atomic<bool>& stop,
                            std::chrono::milliseconds pause = std::chrono::milliseconds(100)) {
  ProgramRun run = start();
  for (int again = 1; again <= 2 && run.end == ProgramRun::End::kNotRun && !stop; ++again) {
    std::this_thread::sleep_for(pause * again);
    run = start();
  }
  return run;
}

// Makes a folder, and removes one with all in it, links removed and not followed.
bool makeFolder(const std::string& path, std::string& problem);
void removeTree(const std::string& path);

// Writes `bytes` to a new file `path`.
bool writeNewFile(const std::string& path, const std::string& bytes, std::string& problem);

// Watches for the signals that end a program from its terminal (Ctrl-C, a hang-up, kill's
// default), from the time it is made until it goes: instead of ending the program at once, they
// set `interrupted`, so that the hunt can end its runs and remove its folders first. Once gone,
// a signal caught meanwhile ends the program as it would have.
class Interruptions {
 public:
  Interruptions();
  Interruptions(const Interruptions&) = delete;
  Interruptions& operator=(const Interruptions&) = delete;
  ~Interruptions();

  static std::atomic<bool> interrupted;
};

// An argument as the system's shell takes it back, quoted where it must be: a POSIX shell's
// single quotes, the Command Prompt's double quotes.
std::string shellWord(const std::string& word);

// The name of a crash's signal or exception: "Segmentation fault", "an access violation".
std::string crashName(unsigned long status);

}  // namespace Scanfill
