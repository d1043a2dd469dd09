#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tests/unreadable_file.h"

namespace Scanfill {
namespace {

constexpr uid_t kNobody = 65534;

std::string failure(const char* what) {
  return std::string("unreadable file: ") + what + ": " + std::strerror(errno);
}

// Writes all of `text` to `fd`, as far as it can.
void writeAll(int fd, const std::string& text) {
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

// Runs `body` in a child process without root's privileges and returns its result.
std::string asNobody(const std::function<std::string()>& body) {
  int ends[2];
  if (pipe(ends) != 0) return failure("pipe");
  const pid_t child = fork();
  if (child < 0) return failure("fork");
  if (child == 0) {
    close(ends[0]);
    // Supplementary groups first, then the group, then the user, which ends the right to
    // change either.
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
      writeAll(ends[1], failure("giving up root"));
      _exit(1);
    }
    writeAll(ends[1], body());
    // No exit handlers: they belong to the test program, which goes on in the parent.
    _exit(0);
  }
  close(ends[1]);
  std::string result;
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(ends[0], chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    result.append(chunk, static_cast<std::size_t>(n));
  }
  close(ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "unreadable file: the child process failed (status " + std::to_string(status) +
           "): " + result;
  }
  return result;
}

}  // namespace

std::string whileUnreadable(const std::filesystem::path& path,
                            const std::function<std::string()>& body) {
  namespace fs = std::filesystem;
  fs::permissions(path, fs::perms::none);
  // Others may pass through the file's folder, so that the open fails on the file itself.
  fs::permissions(path.parent_path(), fs::perms::others_exec, fs::perm_options::add);
  std::string result = geteuid() == 0 ? asNobody(body) : body();
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  return result;
}

}  // namespace Scanfill
