#include "tests/temp_dir.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>

namespace Scanfill {

// A random name, taken only if no directory has it yet, so that test programs running side by
// side never share one. Standard C++ only, as Windows has no mkdtemp.
TempDir::TempDir() : previous_(std::filesystem::current_path()) {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device random;
  for (int attempt = 0; path_.empty(); ++attempt) {
    if (attempt == 100) throw std::runtime_error("no free name for a temporary directory");
    char name[32];
    std::snprintf(name, sizeof name, "scanfill-test-%08x", static_cast<unsigned>(random()));
    if (std::filesystem::create_directory(base / name)) path_ = base / name;
  }
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& content) const {
  std::ofstream(path_ / name, std::ios::binary) << content;
}

void TempDir::makeDirectory(const std::string& name) const {
  std::filesystem::create_directory(path_ / name);
}

}  // namespace Scanfill
