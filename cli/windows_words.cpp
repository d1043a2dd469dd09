/*
 * Converts names between UTF-8 and UTF-16, quotes command-line arguments and words Windows error
 * codes. The conversions ask for the length first, then fill a string of that size; systemReason
 * passes Windows' own text through narrowName, so its callers get UTF-8.
 */
#include "cli/windows_words.h"

#include <cerrno>
#include <cstring>

namespace Scanfill {

std::wstring wideName(const std::string& name) {
  // The explicit length leaves the terminating null out of the count. For an empty name the call
  // returns 0, and the result is empty.
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), wide.data(), size);
  return wide;
}

std::string narrowName(const std::wstring& name) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), narrow.data(), size,
                      nullptr, nullptr);
  return narrow;
}

std::wstring commandLineArgument(const std::wstring& argument) {
  std::wstring result = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are held back until the next character shows their meaning: before a quote, one
    // becomes three (2 * 1 + 1), while before a letter it stays one.
    result.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    result += c;
  }
  // Without the doubling, a trailing backslash would escape the closing quote.
  result.append(2 * backslashes, L'\\');
  return result + L"\"";
}

std::string systemReason(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return std::strerror(ENOENT);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return std::strerror(EACCES);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::strerror(ENOSPC);
    case ERROR_BAD_EXE_FORMAT:
      return std::strerror(ENOEXEC);
    default:
      break;
  }
  wchar_t* text = nullptr;
  // The system allocates the text, hence LocalFree below. Inserts stay unexpanded because no
  // arguments are passed for them.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = length > 0 ? std::wstring(text, length) : L"";
  if (text != nullptr) LocalFree(text);
  // System messages usually end in a full stop and a line break, which would split the caller's
  // line.
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' ||
                            words.back() == L'.' || words.back() == L' ')) {
    words.pop_back();
  }
  return words.empty() ? "error " + std::to_string(error) : narrowName(words);
}

}  // namespace Scanfill
