#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "fill/read/working_folder.h"
#include "fill/seams.h"

namespace Scanfill {
namespace {

// The data file through the system's own calls, a block at a time, so that a read error is told
// apart from the end of the file.
class FileBytes final : public ByteSource {
 public:
  explicit FileBytes(int file) : file_(file) {}
  ~FileBytes() override { close(file_); }
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  std::string_view read() override {
    for (;;) {
      const ssize_t got = ::read(file_, block_, sizeof block_);
      if (got >= 0) return {block_, static_cast<std::size_t>(got)};
      if (errno != EINTR) break;
    }
    error_ = errno;
    return {};
  }

  std::string failure() const override { return error_ != 0 ? std::strerror(error_) : ""; }

 private:
  int file_;
  int error_ = 0;
  char block_[kDataFileBlockSize];
};

DataFileError cannotOpen(const char* name, const std::string& reason) {
  return {reason, isWholePath(name) ? std::string() : workingFolder()};
}

DataFileError cannotOpen(const char* name, int error) {
  return cannotOpen(name, error != 0 ? std::strerror(error) : "unknown error");
}

// Why a file of this kind is not read; empty for a regular file. A directory is said in the
// words the system uses for it, as on every system.
std::string notRead(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
  if (S_ISCHR(mode)) return "a character device, not a regular file";
  if (S_ISBLK(mode)) return "a block device, not a regular file";
  if (S_ISSOCK(mode)) return "a socket, not a regular file";
  return "not a regular file";
}

}  // namespace

// Only a regular file is read. A FIFO would hold the thread in open() until something writes
// to it, and a device (a terminal, /dev/zero) in read() for as long as it likes, and the
// window's thread must never be held: its kind is looked at before it is opened, so that a
// device is not even opened, and again once it is open, without waiting (O_NONBLOCK), in case
// another file was put in its place meanwhile.
std::unique_ptr<ByteSource> openDataFile(const char* name, DataFileError& error) {
  struct stat status;
  if (stat(name, &status) == 0) {
    if (const std::string reason = notRead(status.st_mode); !reason.empty()) {
      error = cannotOpen(name, reason);
      return nullptr;
    }
  }
  errno = 0;
  const int file = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) {
    error = cannotOpen(name, errno);
    return nullptr;
  }
  std::string reason = fstat(file, &status) == 0 ? notRead(status.st_mode) : std::strerror(errno);
  // A regular file never waits; the flag is cleared all the same, as the file is read as any.
  if (reason.empty() && fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK) != 0) {
    reason = std::strerror(errno);
  }
  if (!reason.empty()) {
    close(file);
    error = cannotOpen(name, reason);
    return nullptr;
  }
  return std::make_unique<FileBytes>(file);
}

}  // namespace Scanfill
