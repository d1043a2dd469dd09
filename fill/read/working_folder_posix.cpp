#include <unistd.h>

#include <cerrno>
#include <vector>

#include "fill/read/working_folder.h"

namespace Scanfill {

// A folder's name is bytes on this system, taken as they are: UTF-8 where the system is set up
// for it; a message escapes whatever is not.
std::string workingFolder() {
  std::vector<char> name(256);
  while (getcwd(name.data(), name.size()) == nullptr) {
    if (errno != ERANGE) return {};
    name.resize(2 * name.size());
  }
  return name.data();
}

bool isWholePath(const char* name) { return name[0] == '/'; }

}  // namespace Scanfill
