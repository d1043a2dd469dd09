#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "fill/read/working_folder.h"
#include "fill/seams.h"

namespace Scanfill {
namespace {

// The data file through the C library, a block at a time, in text mode.
class FileBytes final : public ByteSource {
 public:
  explicit FileBytes(std::FILE* file) : file_(file) {}
  ~FileBytes() override { std::fclose(file_); }
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  // A short block is the end of the file only where the stream says it had no error.
  std::string_view read() override {
    errno = 0;
    const std::size_t got = std::fread(block_, 1, sizeof block_, file_);
    if (got == 0 && std::ferror(file_)) error_ = errno != 0 ? errno : EIO;
    return {block_, got};
  }

  std::string failure() const override { return error_ != 0 ? std::strerror(error_) : ""; }

 private:
  std::FILE* file_;
  int error_ = 0;
  char block_[kDataFileBlockSize];
};

DataFileError cannotOpen(const char* name, const std::string& reason) {
  return {reason, isWholePath(name) ? std::string() : workingFolder()};
}

DataFileError cannotOpen(const char* name, int error) {
  return cannotOpen(name, error != 0 ? std::strerror(error) : "unknown error");
}

// Why a file of this kind is not read; empty for a regular file. A directory fails to open on
// Windows for want of permission: it is said in the words every system uses for it.
std::string notRead(unsigned short mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  if (S_ISCHR(mode)) return "a device, not a regular file";
  return "not a regular file";
}

}  // namespace

// Only a regular file is read, as on every system: a device such as CON or a pipe would hold
// the thread for as long as it likes, and the window's thread must never be held.
std::unique_ptr<ByteSource> openDataFile(const char* name, DataFileError& error) {
  struct _stat64 status;
  if (_stat64(name, &status) == 0) {
    if (const std::string reason = notRead(status.st_mode); !reason.empty()) {
      error = cannotOpen(name, reason);
      return nullptr;
    }
  }
  errno = 0;
  std::FILE* file = std::fopen(name, "r");
  if (file == nullptr) {
    error = cannotOpen(name, errno);
    return nullptr;
  }
  if (_fstat64(_fileno(file), &status) == 0) {
    if (const std::string reason = notRead(status.st_mode); !reason.empty()) {
      std::fclose(file);
      error = cannotOpen(name, reason);
      return nullptr;
    }
  }
  return std::make_unique<FileBytes>(file);
}

}  // namespace Scanfill
