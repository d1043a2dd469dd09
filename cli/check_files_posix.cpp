#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/check_files.h"

namespace Scanfill {
namespace {

std::string reason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

// Closes a file descriptor as it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool readWholeFile(const std::string& name, std::string& bytes, std::string& problem) {
  if (isFolder(name)) {
    problem = reason(EISDIR);
    return false;
  }
  errno = 0;
  const Descriptor file(open(name.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    problem = reason(errno);
    return false;
  }
  // Read into room made once for the whole file, as large as it is said to be: a string grown
  // as it is read would hold the old and the new room at once, up to three times the file.
  struct stat status;
  const std::size_t size = fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode)
                               ? static_cast<std::size_t>(status.st_size)
                               : 0;
  bytes.assign(size, '\0');
  std::size_t filled = 0;
  char more[64 * 1024];
  for (;;) {
    // Once the room is full, the file is read on into a block of its own: at its end, as it
    // mostly is, that reads nothing, and the room never has to grow.
    const bool full = filled == bytes.size();
    const ssize_t got = full ? read(file.get(), more, sizeof more)
                             : read(file.get(), bytes.data() + filled, bytes.size() - filled);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      problem = reason(errno);
      return false;
    }
    if (full) bytes.append(more, static_cast<std::size_t>(got));
    filled += static_cast<std::size_t>(got);
  }
}

bool isFolder(const std::string& name) {
  struct stat status;
  return stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool filesIn(const std::string& folder, std::vector<std::string>& names, std::string& problem) {
  errno = 0;
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) {
    problem = reason(errno);
    return false;
  }
  names.clear();
  while (const dirent* entry = readdir(listing)) {
    struct stat status;
    const std::string name = entry->d_name;
    if (stat(inFolder(folder, name).c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
      names.push_back(name);
    }
  }
  closedir(listing);
  std::sort(names.begin(), names.end());
  return true;
}

std::string inFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace Scanfill
