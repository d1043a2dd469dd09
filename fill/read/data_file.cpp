#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "fill/read/working_folder.h"
#include "fill/seams.h"

namespace Scanfill {
namespace {

// The data file through the C library, a block at a time.
class FileBytes final : public ByteSource {
 public:
  explicit FileBytes(std::FILE* file) : file_(file) {}
  ~FileBytes() override { std::fclose(file_); }
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  // A read error ends the input as its end does.
  std::string_view read() override { return {block_, std::fread(block_, 1, sizeof block_, file_)}; }

 private:
  std::FILE* file_;
  char block_[kDataFileBlockSize];
};

DataFileError cannotOpen(const char* name, int error) {
  return {error != 0 ? std::strerror(error) : "unknown error",
          isWholePath(name) ? std::string() : workingFolder()};
}

}  // namespace

std::unique_ptr<ByteSource> openDataFile(const char* name, DataFileError& error) {
  // A directory opens as a file on Linux but cannot be read as one, and on Windows it fails to
  // open for want of permission: every system says why in the same words.
  struct stat status;
  if (stat(name, &status) == 0 && S_ISDIR(status.st_mode)) {
    error = cannotOpen(name, EISDIR);
    return nullptr;
  }
  errno = 0;
  std::FILE* file = std::fopen(name, "r");
  if (file == nullptr) {
    error = cannotOpen(name, errno);
    return nullptr;
  }
  return std::make_unique<FileBytes>(file);
}

}  // namespace Scanfill
