#pragma once

#include <windows.h>

#include <string>

namespace Scanfill {

// Names and problems between the program's UTF-8 and Windows' UTF-16 and error codes, for the
// Windows side of --picture, --check and --hunt.

// A UTF-8 name as Windows' wide functions take it.
std::wstring wideName(const std::string& name);
// A wide name in UTF-8; a character with none (half a surrogate pair) as U+FFFD.
std::string narrowName(const std::wstring& name);
// One argument of a command line, as the C runtime splits one: in quotes, with a quote escaped
// by a backslash, and the backslashes before a quote, or before the closing one, doubled.
std::wstring commandLineArgument(const std::wstring& argument);
// Why a call failed, in the words the C library gives the same failure where it has one
// ("No such file or directory", "Permission denied"), else in Windows' own.
std::string systemReason(DWORD error);

}  // namespace Scanfill
