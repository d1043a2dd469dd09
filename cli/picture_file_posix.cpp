#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "cli/picture_file.h"

namespace Scanfill {
namespace {

// How many symbolic links a name may lead through, as the system allows (its ELOOP).
constexpr int kLinksFollowed = 40;

std::string reason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

// The folder a path's last part is in.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The name the file that `name` leads to through symbolic links has, as opening `name` would
// reach it; a link that leads nowhere yet leads to the name of the file it would make.
bool followLinks(const std::string& name, std::string& target, std::string& problem) {
  std::string path = name;
  for (int i = 0; i <= kLinksFollowed; ++i) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      target = path;
      return true;
    }
    std::vector<char> link(PATH_MAX + 1);
    const ssize_t length = readlink(path.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) {
      problem = reason(length < 0 ? errno : ENAMETOOLONG);
      return false;
    }
    const std::string next(link.data(), static_cast<std::size_t>(length));
    path = next.starts_with('/') ? next : folderOf(path) + "/" + next;
  }
  problem = reason(ELOOP);
  return false;
}

// Why a file of this kind is not replaced; empty for a regular file.
std::string notReplaced(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return reason(EISDIR);
  if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
  if (S_ISCHR(mode)) return "a character device, not a regular file";
  if (S_ISBLK(mode)) return "a block device, not a regular file";
  if (S_ISSOCK(mode)) return "a socket, not a regular file";
  return "not a regular file";
}

// The new file while it may be left behind, for the signal handler to remove. A signal that ends
// the program is caught while the picture is made and written, then raised again as it came.
char pendingName[PATH_MAX + 32];
volatile std::sig_atomic_t pending = 0;
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void removePendingAndEnd(int signal) {
  if (pending != 0) unlink(pendingName);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

class PosixPictureFile final : public PictureFile {
 public:
  PosixPictureFile(std::string target, std::string temporary, int file)
      : target_(std::move(target)), temporary_(std::move(temporary)), file_(file) {
    std::memcpy(pendingName, temporary_.c_str(), temporary_.size() + 1);
    pending = 1;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      struct sigaction catching {};
      catching.sa_handler = removePendingAndEnd;
      sigemptyset(&catching.sa_mask);
      sigaction(kEndingSignals[i], nullptr, &before_[i]);
      // A signal the program was started to ignore stays ignored, as in a job started with &.
      if (before_[i].sa_handler != SIG_IGN) sigaction(kEndingSignals[i], &catching, nullptr);
    }
  }

  ~PosixPictureFile() override {
    if (file_ >= 0) close(file_);
    if (!replaced_) unlink(temporary_.c_str());
    pending = 0;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      sigaction(kEndingSignals[i], &before_[i], nullptr);
    }
  }

  bool Replace(std::string_view bytes, std::string& problem) override {
    // A file grown past the size the system allows the program fails to be written, and says
    // so, instead of ending the program.
    struct sigaction ignoring {};
    struct sigaction before {};
    ignoring.sa_handler = SIG_IGN;
    sigemptyset(&ignoring.sa_mask);
    sigaction(SIGXFSZ, &ignoring, &before);
    const bool written = writeAll(bytes);
    const int error = errno;
    sigaction(SIGXFSZ, &before, nullptr);
    if (!written) {
      problem = reason(error);
      return false;
    }
    // On the disk before it takes OUT's place: after a crash OUT is the old picture or the new.
    const int closed = fsync(file_) == 0 ? close(file_) : -1;
    file_ = -1;
    if (closed != 0 || rename(temporary_.c_str(), target_.c_str()) != 0) {
      problem = reason(errno);
      return false;
    }
    replaced_ = true;
    pending = 0;
    return true;
  }

 private:
  bool writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = write(file_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        if (written == 0) errno = ENOSPC;
        return false;
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  std::string target_;
  std::string temporary_;
  int file_;
  bool replaced_ = false;
  struct sigaction before_[std::size(kEndingSignals)]{};
};

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
  struct stat first;
  struct stat second;
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::unique_ptr<PictureFile> PictureFile::Create(const std::string& out, std::string& problem) {
  std::string target;
  if (!followLinks(out, target, problem)) return nullptr;
  struct stat status;
  const bool exists = stat(target.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) {
    problem = reason(errno);
    return nullptr;
  }
  if (exists) {
    problem = notReplaced(status.st_mode);
    // Replacing the file needs only its folder to be writable; it is not replaced unless it
    // could have been written.
    if (problem.empty() && access(target.c_str(), W_OK) != 0) problem = reason(errno);
    if (!problem.empty()) return nullptr;
  }
  std::string temporary = folderOf(target) + "/.scanfill-XXXXXX";
  if (temporary.size() >= sizeof pendingName) {
    problem = reason(ENAMETOOLONG);
    return nullptr;
  }
  const int file = mkostemp(temporary.data(), O_CLOEXEC);
  if (file < 0) {
    // Where OUT is there, the reason is its folder's, not the file's.
    problem = (exists ? "cannot make a file in its folder: " : "") + reason(errno);
    return nullptr;
  }
  // OUT's permissions and owner where it was there, and those a new file gets otherwise.
  if (exists) {
    fchmod(file, status.st_mode & 07777);
    [[maybe_unused]] const int owned = fchown(file, status.st_uid, status.st_gid);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(file, 0666 & ~mask);
  }
  return std::make_unique<PosixPictureFile>(std::move(target), std::move(temporary), file);
}

}  // namespace Scanfill
