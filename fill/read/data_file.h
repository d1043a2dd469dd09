#pragma once

#include <cstddef>
#include <string>

namespace Scanfill {

// The data file the window reads, resolved against the current working directory.
inline constexpr const char* kDataFileName = "data.txt";

// The data file is read a block of this many bytes at a time.
inline constexpr std::size_t kDataFileBlockSize = 32 * 1024;

// Why the data file could not be opened.
struct DataFileError {
  std::string reason;  // As the C library's strerror words it: "No such file or directory".
  // The folder it was looked for in, in UTF-8: the working directory, for a name relative to
  // it. Empty for a name that holds its whole path, and when the folder cannot be told.
  std::string folder;
};

}  // namespace Scanfill
