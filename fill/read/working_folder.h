#pragma once

#include <string>

namespace Scanfill {

// The current working directory as the system names it, in UTF-8. Empty when it cannot be told,
// or cannot be written as UTF-8 (a Windows name holding half a surrogate pair).
std::string workingFolder();

// Whether a file's name says where the file is without the working directory: a name from the
// root on Linux (/tmp/a.txt); on Windows, one with a drive (C:/a.txt, or C:a.txt, in the
// folder that drive last had), one from the root of the current drive (/a.txt), or on a
// server (//server/a.txt), with either kind of slash.
bool isWholePath(const char* name);

}  // namespace Scanfill
