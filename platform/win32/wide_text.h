#pragma once

#include <string>

#include "platform/object.h"

namespace System {

// The program's UTF-8 text as the UTF-16 that Windows' own functions take. Bytes that are not
// UTF-8 become U+FFFD.
std::wstring WideText(const String& text);

}  // namespace System
