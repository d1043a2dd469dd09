#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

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

bool sameFile(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION first{}, second{};
  const auto identify = [](const std::string& name, BY_HANDLE_FILE_INFORMATION& information) {
    const HANDLE file = CreateFileW(wideName(name).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool known = GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    return known;
  };
  return identify(a, first) && identify(b, second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

bool writeWholeFile(const std::string& name, std::string_view bytes, std::string& problem) {
  const std::wstring target = wideName(name);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    problem = std::strerror(EISDIR);
    return false;
  }
  // A new file of its own beside OUT, under a name no other has.
  std::random_device random;
  HANDLE file = INVALID_HANDLE_VALUE;
  std::wstring temporary;
  for (int attempt = 0; file == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
    wchar_t suffix[32];
    std::swprintf(suffix, 32, L".%08x.tmp", static_cast<unsigned>(random()));
    temporary = target + suffix;
    file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) {
    problem = systemReason(GetLastError());
    return false;
  }
  DWORD error = 0;
  for (std::size_t at = 0; at < bytes.size() && error == 0;) {
    DWORD put = 0;
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, 1 << 20));
    if (!WriteFile(file, bytes.data() + at, piece, &put, nullptr)) error = GetLastError();
    at += put;
  }
  if (!CloseHandle(file) && error == 0) error = GetLastError();
  if (error == 0 && !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    error = GetLastError();
  }
  if (error != 0) {
    DeleteFileW(temporary.c_str());
    problem = systemReason(error);
    return false;
  }
  return true;
}

std::string inFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const char last = folder.back();
  return last == '\\' || last == '/' ? folder + name : folder + "\\" + name;
}

}  // namespace Scanfill
