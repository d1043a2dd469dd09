/*
 * Gives the tests a file's raw bytes, a fill they can replay on a surface of their own, and the
 * paths of the golden files.
 */
#include "tests/check_cases.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "fill/scan/scan_fill.h"

namespace Scanfill {

std::string bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

ExpectedRun runOf(const std::filesystem::path& data) {
  // Captures the path as a string of its own, so the run can outlive `data`.
  return [file = data.string()](Surface& surface, const Sleep& sleep) {
    std::vector<hrana> hrany;
    scanFill(surface, Pen(Color::Red), hrany, sleep, {}, {}, file.c_str());
  };
}

std::filesystem::path golden(const std::string& name, const char* extension) {
  return std::filesystem::path(SCANFILL_TEST_DATA) / (name + extension);
}

}  // namespace Scanfill
