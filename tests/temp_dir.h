#pragma once

#include <filesystem>
#include <string>

namespace Scanfill {

// A fresh directory that serves as the working directory while the object lives, since the
// fill reads its data file from there. The previous working directory comes back afterwards
// and the directory is removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  void write(const std::string& name, const std::string& content) const;
  void makeDirectory(const std::string& name) const;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace Scanfill
