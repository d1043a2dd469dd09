/*
 * The Windows side of the file access for --check. Names are widened on the way into the system
 * and narrowed on the way out, so callers deal in one encoding throughout.
 */
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/check_files.h"
#include "cli/windows_words.h"

namespace Scanfill {

bool readWholeFile(const std::string& name, std::string& bytes, std::string& problem) {
  // Asked first, because CreateFileW refuses a folder with a mere denial of access, which would
  // hide the real reason.
  if (isFolder(name)) {
    problem = std::strerror(EISDIR);
    return false;
  }
  const HANDLE file = CreateFileW(wideName(name).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    problem = systemReason(GetLastError());
    return false;
  }
  // Read into room made once for the whole file (see check_files_posix.cpp).
  LARGE_INTEGER size{};
  // Where the size cannot be had, the room is empty and the whole file comes in through `more`.
  bytes.assign(GetFileSizeEx(file, &size) ? static_cast<std::size_t>(size.QuadPart) : 0, '\0');
  std::size_t filled = 0;
  bool read = true;
  char more[64 * 1024];
  for (;;) {
    const bool full = filled == bytes.size();
    DWORD got = 0;
    // ReadFile takes a 32-bit count, so a file of 5 GiB is read in at least five pieces.
    const DWORD room = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - filled, 1 << 30));
    read = full ? ReadFile(file, more, sizeof more, &got, nullptr)
                : ReadFile(file, bytes.data() + filled, room, &got, nullptr);
    if (!read || got == 0) break;
    if (full) bytes.append(more, got);
    filled += got;
  }
  // The error is fetched before CloseHandle, which may overwrite it.
  if (!read) problem = systemReason(GetLastError());
  // Cuts off the zeros left over if the file ended sooner than its size said.
  bytes.resize(filled);
  CloseHandle(file);
  return read;
}

bool isFolder(const std::string& name) {
  const DWORD attributes = GetFileAttributesW(wideName(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool filesIn(const std::string& folder, std::vector<std::string>& names, std::string& problem) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(wideName(inFolder(folder, "*")).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    problem = systemReason(GetLastError());
    return false;
  }
  names.clear();
  do {
    // This also leaves out the `.` and `..` entries.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      names.push_back(narrowName(found.cFileName));
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return true;
}

std::string inFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const char last = folder.back();
  return last == '\\' || last == '/' ? folder + name : folder + "\\" + name;
}

}  // namespace Scanfill
