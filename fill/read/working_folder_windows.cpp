#include <windows.h>

#include <climits>

#include "fill/read/working_folder.h"

namespace Scanfill {

// Windows names folders in UTF-16; its narrow code page could not hold every character.
std::string workingFolder() {
  const DWORD room = GetCurrentDirectoryW(0, nullptr);
  if (room == 0) return {};
  std::wstring wide(room, L'\0');
  const DWORD length = GetCurrentDirectoryW(room, wide.data());
  if (length == 0 || length >= room || length > INT_MAX) return {};
  const int wideLength = static_cast<int>(length);
  // Half a surrogate pair has no UTF-8: the conversion then fails instead of replacing it.
  const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), wideLength,
                                       nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), wideLength, text.data(), size,
                      nullptr, nullptr);
  return text;
}

bool isWholePath(const char* name) {
  const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  return name[0] == '/' || name[0] == '\\' || (isLetter(name[0]) && name[1] == ':');
}

}  // namespace Scanfill
