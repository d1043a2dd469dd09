#include <cstddef>

#include "fill/seams.h"

// data.txt as the page holds it (web/data_file.js). Opening takes the bytes in place at that moment
// and returns a handle to them, or 0 when the page has none. Reading copies the next of them, at
// most `size`, to `buffer` and returns how many it copied: 0 at their end. Closing lets them go.
extern "C" {
int scanfill_data_file_open();
std::size_t scanfill_data_file_read(int file, char* buffer, std::size_t size);
void scanfill_data_file_close(int file);
}

namespace Scanfill {
namespace {

// data.txt as the page holds it: the bytes it put in place last, read a block at a time. What
// the page puts in place while they are read is for the next reading.
class PageBytes final : public ByteSource {
 public:
  explicit PageBytes(int file) : file_(file) {}
  ~PageBytes() override { scanfill_data_file_close(file_); }
  PageBytes(const PageBytes&) = delete;
  PageBytes& operator=(const PageBytes&) = delete;

  std::string_view read() override {
    return {block_, scanfill_data_file_read(file_, block_, sizeof block_)};
  }

 private:
  int file_;
  char block_[kDataFileBlockSize];
};

}  // namespace

std::unique_ptr<ByteSource> openDataFile(const char* /*name*/, DataFileError& error) {
  const int file = scanfill_data_file_open();
  if (file == 0) {
    // The page has nothing in place: it has no folder to name.
    error = {"No such file or directory", {}};
    return nullptr;
  }
  return std::make_unique<PageBytes>(file);
}

}  // namespace Scanfill
