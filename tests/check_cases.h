#pragma once

// What the tests of --check and --hunt inside the program share: files' bytes, and the fill of a
// data file as the comparison runs it.

#include <filesystem>
#include <string>

#include "cli/check_report.h"

namespace Scanfill {

// The bytes of the file `path`, empty where it cannot be read.
std::string bytesOf(const std::filesystem::path& path);

// The fill of the data file `data`, as --check runs it to compare.
ExpectedRun runOf(const std::filesystem::path& data);

// The golden data file or call log NAME.EXTENSION (".txt", ".calls") of tests/data.
std::filesystem::path golden(const std::string& name, const char* extension);

}  // namespace Scanfill
