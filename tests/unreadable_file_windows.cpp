#include <windows.h>

#include "tests/unreadable_file.h"

namespace Scanfill {

std::string whileUnreadable(const std::filesystem::path& path,
                            const std::function<std::string()>& body) {
  // No sharing: until the handle is closed, every other open of the file fails.
  const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) {
    return "unreadable file: the file could not be held open (error " +
           std::to_string(GetLastError()) + ")";
  }
  std::string result = body();
  CloseHandle(held);
  return result;
}

}  // namespace Scanfill
