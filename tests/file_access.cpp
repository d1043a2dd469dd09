#include "tests/file_access.h"

#include <sys/fsuid.h>
#include <unistd.h>

namespace Scanfill {
namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

// The file system user id governs only the permission checks of file access, and only for the
// calling thread. Leaving 0 for another id also drops the capabilities that let root ignore
// permissions; coming back to 0 restores them.
FileAccessAsNobody::FileAccessAsNobody() {
  if (geteuid() != 0) return;
  setfsuid(kNobody);
  changed_ = static_cast<uid_t>(setfsuid(static_cast<uid_t>(-1))) == kNobody;
}

FileAccessAsNobody::~FileAccessAsNobody() {
  if (changed_) setfsuid(0);
}

}  // namespace Scanfill
