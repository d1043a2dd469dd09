#include <emscripten.h>

#include "tests/unreadable_file.h"

namespace Scanfill {

// The web build's tests run under Node and reach the real file system through it, with the
// permissions of the user running Node. Root reads files whatever their permissions, so while
// `body` runs, a root Node acts as the user nobody (65534): it keeps root as its saved user and
// takes it back afterwards.
std::string whileUnreadable(const std::filesystem::path& path,
                            const std::function<std::string()>& body) {
  namespace fs = std::filesystem;
  fs::permissions(path, fs::perms::none);
  // Others may pass through the file's folder, so that the open fails on the file itself.
  fs::permissions(path.parent_path(), fs::perms::others_exec, fs::perm_options::add);
  const bool asNobody = EM_ASM_INT({
    if (process.geteuid() != 0) return 0;
    process.seteuid(65534);
    return 1;
  });
  std::string result = body();
  if (asNobody) EM_ASM({ process.seteuid(0); });
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  return result;
}

}  // namespace Scanfill
