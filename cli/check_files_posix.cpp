#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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
  // Closes it now; false where closing fails, as a full disk may show only then.
  bool closeNow() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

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
  bytes.clear();
  char block[64 * 1024];
  for (;;) {
    const ssize_t got = read(file.get(), block, sizeof block);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      problem = reason(errno);
      return false;
    }
    bytes.append(block, static_cast<std::size_t>(got));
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

bool sameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool writeWholeFile(const std::string& name, std::string_view bytes, std::string& problem) {
  struct stat status;
  const bool exists = stat(name.c_str(), &status) == 0;
  if (exists && !S_ISREG(status.st_mode)) {
    problem = S_ISDIR(status.st_mode) ? reason(EISDIR) : "not a regular file";
    return false;
  }
  const std::size_t slash = name.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : name.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  std::string temporary =
      (slash == std::string::npos ? std::string() : folder) + "." + base + ".XXXXXX";
  errno = 0;
  Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) {
    problem = reason(errno);
    return false;
  }
  // The new file takes the permissions of the one it replaces, or those a new file gets.
  mode_t mode = 0;
  if (exists) {
    mode = status.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  int error = 0;
  for (std::size_t at = 0; at < bytes.size() && error == 0;) {
    const ssize_t put = write(file.get(), bytes.data() + at, bytes.size() - at);
    if (put < 0 && errno != EINTR) error = errno;
    if (put > 0) at += static_cast<std::size_t>(put);
  }
  if (error == 0 && fchmod(file.get(), mode) != 0) error = errno;
  if (!file.closeNow() && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), name.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    problem = reason(error);
    return false;
  }
  return true;
}

std::string inFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace Scanfill
