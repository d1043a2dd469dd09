#include "tests/file_access.h"
#include "tests/unreadable_file.h"

namespace Scanfill {

std::string whileUnreadable(const std::filesystem::path& path,
                            const std::function<std::string()>& body) {
  namespace fs = std::filesystem;
  fs::permissions(path, fs::perms::none);
  // Others may pass through the file's folder, so that the open fails on the file itself.
  fs::permissions(path.parent_path(), fs::perms::others_exec, fs::perm_options::add);
  std::string result;
  {
    const FileAccessAsNobody asNobody;
    result = body();
  }
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  return result;
}

}  // namespace Scanfill
