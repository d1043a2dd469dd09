/*
 * Builds a null-ended argument list and a filtered environment, spawns the program with
 * descriptors 0 to 2 redirected, then blocks in waitpid. A failed spawn, a failed wait and a death
 * by signal all give -1.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "tests/run_program.h"

extern char** environ;

namespace Scanfill {

int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& out, const std::string& err) {
  // These pointers borrow the callers' strings, which outlive the spawn.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    // The lengths take in the equals sign, so DISPLAY_X=1 is kept.
    if (std::strncmp(*variable, "DISPLAY=", 8) != 0 &&
        std::strncmp(*variable, "WAYLAND_DISPLAY=", 16) != 0) {
      environment.push_back(*variable);
    }
  }
  environment.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // The opens run in the child, so the parent's own descriptors stay as they are.
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  const int started =
      posix_spawn(&child, program.c_str(), &files, nullptr, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&files);
  if (started != 0) return -1;
  int status = 0;
  // A child that calls exit(3) gives 3; one killed by a signal fails WIFEXITED.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace Scanfill
