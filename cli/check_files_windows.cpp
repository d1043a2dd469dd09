#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/check_files.h"
#include "cli/windows_words.h"

namespace Scanfill {

bool readWholeFile(const std::string& name, std::string& bytes, std::string& problem) {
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
  bytes.clear();
  char block[64 * 1024];
  DWORD got = 0;
  bool read = true;
  while ((read = ReadFile(file, block, sizeof block, &got, nullptr)) && got > 0) {
    bytes.append(block, got);
  }
  if (!read) problem = systemReason(GetLastError());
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
