/*
 * Converts text by calling the Windows converter twice, first to measure the result, then to fill
 * it.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <climits>

namespace System {

std::wstring WideText(const String& text) {
  // The converter takes its length as an int and fails on 0.
  if (text.empty() || text.size() > INT_MAX) return {};
  const int length = static_cast<int>(text.size());
  const int wideLength = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), wideLength);
  return wide;
}

}  // namespace System
