/*
 * Runs the program under test on POSIX systems and looks after the files, folders and signals this
 * involves. Program::Find settles the command's path once; each Run then spawns it in a process
 * group of its own, polls it until it ends or must be ended, kills the group and reads the output
 * back from files. The signal handler only sets flags, which the polling loops see, so that runs
 * and folders are cleared away before the signal takes effect.
 */
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "cli/check_files.h"
#include "cli/hunt_process.h"

// POSIX leaves this declaration to the program; the child gets the hunt's own environment through
// it.
extern char** environ;

namespace Scanfill {
namespace {

using Clock = std::chrono::steady_clock;

// The most a run may write to its standard output or error: a trace of a small polygon is a
// few kilobytes, and a program that writes in a loop is ended here instead of filling the disk.
constexpr off_t kMostOutput = 256 * 1024 * 1024;

std::string reason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

// The test for a regular file matters, since folders commonly pass the X_OK test as well.
bool runnable(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

// A file that cannot be looked at counts as empty.
off_t sizeOf(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_size : 0;
}

class PosixProgram final : public Program {
 public:
  PosixProgram(std::string path, std::vector<std::string> arguments)
      : path_(std::move(path)), arguments_(std::move(arguments)) {}

  ProgramRun Run(const std::string& folder, const std::string& scratch, double seconds,
                 const std::atomic<bool>& stop) const override;

 private:
  std::string path_;
  std::vector<std::string> arguments_;  // The command's name first, as given.
};

// Keeps all its state in locals and reads the members only, so that several threads can run it at
// once. `run.end` starts as kNotRun and stays so if the spawn fails.
ProgramRun PosixProgram::Run(const std::string& folder, const std::string& scratch, double seconds,
                             const std::atomic<bool>& stop) const {
  ProgramRun run;
  const std::string out = inFolder(scratch, "out");
  const std::string err = inFolder(scratch, "err");
  std::vector<char*> argv;
  // The pointers lead into `arguments_`, which outlives the call; posix_spawn takes char* but does
  // not change the strings.
  for (const std::string& argument : arguments_)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // The actions are carried out in the order they are added. The output files are opened before
  // the change of folder, so a relative scratch path is still taken from the hunt's own current
  // folder.
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&files, folder.c_str());
  // A group of its own, so that what it starts ends with it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attributes, 0);
  // Ignored signals stay ignored across an exec, so all are put back to their defaults: the
  // program does not inherit, say, an ignored SIGHUP.
  sigset_t everySignal;
  sigfillset(&everySignal);
  posix_spawnattr_setsigdefault(&attributes, &everySignal);
  pid_t child = 0;
  const int started = posix_spawn(&child, path_.c_str(), &files, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (started != 0) {
    run.problem = reason(started);
    return run;
  }
  const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(seconds));
  // The pause doubles from 100 microseconds up to 5000 (100, 200, 400 and so on), so short runs
  // are noticed quickly and long ones cost little polling.
  auto wait = std::chrono::microseconds(100);
  int status = 0;
  run.end = ProgramRun::End::kExited;
  for (int polls = 0;; ++polls) {
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) break;
    // The sizes are looked at on every sixteenth poll only, to spare the calls; output can
    // therefore pass the limit somewhat before the run is ended.
    const bool tooMuch =
        polls % 16 == 15 && (sizeOf(out) > kMostOutput || sizeOf(err) > kMostOutput);
    const bool late = Clock::now() >= deadline;
    if (stop || Interruptions::interrupted || late || tooMuch || ended < 0) {
      // The negative number means the whole process group. The waitpid after it reaps the child,
      // which would otherwise remain as a zombie.
      kill(-child, SIGKILL);
      waitpid(child, &status, 0);
      // When several reasons hold at once, too much output wins over lateness, and lateness over a
      // stop.
      run.end = late ? ProgramRun::End::kTimedOut : ProgramRun::End::kStopped;
      if (tooMuch) {
        run.end = ProgramRun::End::kCrashed;
        run.status = SIGXFSZ;
        run.problem = "it wrote more than 256 MB";
      }
      break;
    }
    std::this_thread::sleep_for(wait);
    wait = std::min(wait * 2, std::chrono::microseconds(5000));
  }
  // Whatever it started and left running ends with it.
  kill(-child, SIGKILL);
  // Only a run not ended above is read from `status`: a signal makes it a crash, anything else
  // gives its exit status.
  if (run.end == ProgramRun::End::kExited) {
    if (WIFSIGNALED(status)) {
      run.end = ProgramRun::End::kCrashed;
      run.status = static_cast<unsigned long>(WTERMSIG(status));
    } else {
      run.status = static_cast<unsigned long>(WEXITSTATUS(status));
    }
  }
  std::string problem;
  readWholeFile(out, run.out, problem);
  readWholeFile(err, run.err, problem);
  return run;
}

// Of a type a signal handler may write; 0 means no signal has come.
volatile std::sig_atomic_t caughtSignal = 0;
constexpr int kWatched[] = {SIGINT, SIGTERM, SIGHUP};
// The former actions, in the order of kWatched, for the destructor to put back.
struct sigaction before[3];

// Does no more than set two flags, since little else is allowed inside a signal handler.
extern "C" void caught(int signal) {
  caughtSignal = signal;
  Interruptions::interrupted = true;
}

}  // namespace

std::atomic<bool> Interruptions::interrupted{false};

Interruptions::Interruptions() {
  struct sigaction action {};
  action.sa_handler = caught;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 3; ++i) sigaction(kWatched[i], &action, &before[i]);
}

// The former actions must be back before the raise; otherwise the signal would reach `caught`
// again and merely set the flags. If several came, the last one is raised.
Interruptions::~Interruptions() {
  for (int i = 0; i < 3; ++i) sigaction(kWatched[i], &before[i], nullptr);
  if (caughtSignal != 0) std::raise(caughtSignal);
}

std::unique_ptr<HuntFolder> HuntFolder::Create(std::string& problem) {
  const char* temporary = std::getenv("TMPDIR");
  std::string pattern =
      std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp");
  pattern = inFolder(pattern, "scanfill-hunt-XXXXXX");
  errno = 0;
  // mkdtemp writes the name it chose over the X's in place, so `pattern` is the folder's real path
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    problem = "cannot make a temporary folder: " + reason(errno);
    return nullptr;
  }
  return std::unique_ptr<HuntFolder>(new HuntFolder(pattern));
}

HuntFolder::~HuntFolder() { removeTree(path_); }

// The path is made absolute where the current folder can be read, since each run changes to its
// case's folder before the program is started: "./fill" would be looked for there.
std::unique_ptr<Program> Program::Find(const std::vector<std::string>& command,
                                       std::string& problem) {
  const std::string& name = command.front();
  std::string path;
  if (name.find('/') != std::string::npos) {
    // Found from the current folder, not from the one it runs in.
    path = name;
    if (name.front() != '/') {
      char here[4096];
      if (getcwd(here, sizeof here) == nullptr) {
        problem = reason(errno);
        return nullptr;
      }
      path = inFolder(here, name);
    }
    if (!runnable(path)) {
      // Tells a file that is there but cannot be run from one that is not there.
      problem = access(path.c_str(), F_OK) == 0 ? reason(EACCES) : reason(ENOENT);
      return nullptr;
    }
  } else {
    const char* search = std::getenv("PATH");
    std::string folders = search != nullptr ? search : "/usr/local/bin:/usr/bin:/bin";
    // An empty entry in PATH means the current folder. The test `at <= folders.size()` lets a
    // colon at the end count as one: "/bin:" is searched as "/bin" and then ".".
    for (std::size_t at = 0; path.empty() && at <= folders.size();) {
      const std::size_t colon = std::min(folders.find(':', at), folders.size());
      std::string folder = folders.substr(at, colon - at);
      if (folder.empty()) folder = ".";
      if (const std::string candidate = inFolder(folder, name); runnable(candidate)) {
        path = candidate;
        if (path.front() != '/') {
          char here[4096];
          if (getcwd(here, sizeof here) != nullptr) path = inFolder(here, path);
        }
      }
      at = colon + 1;
    }
    if (path.empty()) {
      problem = "command not found";
      return nullptr;
    }
  }
  // The path found is what runs, while the program still sees its name as it was typed, in
  // argv[0].
  return std::make_unique<PosixProgram>(path, command);
}

// mkdir fails on a path that exists already, so success means a new, empty folder.
bool makeFolder(const std::string& path, std::string& problem) {
  if (mkdir(path.c_str(), 0700) == 0) return true;
  problem = reason(errno);
  return false;
}

void removeTree(const std::string& path) {
  struct stat status;
  // lstat looks at a link itself, so a link to a folder is unlinked below and what it points to
  // stays.
  if (lstat(path.c_str(), &status) != 0) return;
  if (!S_ISDIR(status.st_mode)) {
    unlink(path.c_str());
    return;
  }
  // A folder the program under test took the rights away from is given them back first.
  chmod(path.c_str(), 0700);
  if (DIR* listing = opendir(path.c_str())) {
    // The names are gathered and the listing closed before going deeper, so nothing is removed
    // while it is being read, and deep trees do not hold a descriptor open for each level.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(listing);
    for (const std::string& name : names) removeTree(inFolder(path, name));
  }
  rmdir(path.c_str());
}

bool writeNewFile(const std::string& path, const std::string& bytes, std::string& problem) {
  errno = 0;
  // O_EXCL refuses a path that exists. O_CLOEXEC keeps the descriptor out of programs that other
  // threads start meanwhile.
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (file < 0) {
    problem = reason(errno);
    return false;
  }
  std::size_t at = 0;
  while (at < bytes.size()) {
    // write may take fewer bytes than it is offered, so the loop goes on from where it stopped; a
    // call broken off by a signal is made again.
    const ssize_t put = write(file, bytes.data() + at, bytes.size() - at);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    at += static_cast<std::size_t>(put);
  }
  // Kept before close, which may change errno.
  const int error = at < bytes.size() ? errno : 0;
  if (close(file) != 0 || error != 0) {
    problem = reason(error != 0 ? error : errno);
    return false;
  }
  return true;
}

std::string shellWord(const std::string& word) {
  const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::strchr("_./=:,+-@%", c) != nullptr;
  });
  if (plain) return word;
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // opens them again: it's becomes 'it'\''s'. An empty word becomes ''.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// On Linux, 11 gives "signal 11 (Segmentation fault)".
std::string crashName(unsigned long status) {
  const char* name = strsignal(static_cast<int>(status));
  return "signal " + std::to_string(status) +
         (name != nullptr ? std::string(" (") + name + ")" : "");
}

}  // namespace Scanfill
