#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "fill/byte_source.h"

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

// Opens the data file `name` (UTF-8, a path relative to the current working directory or a
// whole one) for reading, in text mode where the system has one, and hands out its bytes.
// Returns null when it cannot be opened (a directory cannot), and says why in `error`.
//
// Each program links one implementation of this function: the desktop programs and the tests
// read the file through the C library (fill/data_file.cpp); the page has one data file, which
// it hands over whatever the name.
std::unique_ptr<ByteSource> openDataFile(const char* name, DataFileError& error);

}  // namespace Scanfill
