#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Scanfill {

// The files --check reads and writes, through the system: names in UTF-8, problems in the words
// of the C library's strerror.

// Reads the whole of the file `name`.
bool readWholeFile(const std::string& name, std::string& bytes, std::string& problem);

// Whether `name` is a folder.
bool isFolder(const std::string& name);

// The names of the regular files in `folder`, in byte order.
bool filesIn(const std::string& folder, std::vector<std::string>& names, std::string& problem);

// Whether the names `a` and `b` lead to one file that exists.
bool sameFile(const std::string& a, const std::string& b);

// Writes `bytes` to the file `name` whole or not at all: into a new file of its own beside it,
// which takes its place only once it holds every byte. Where that fails, the new file is removed
// and `name` is left as it was; nothing else is ever removed. Only a regular file is replaced.
bool writeWholeFile(const std::string& name, std::string_view bytes, std::string& problem);

// `folder` and `name` joined by the system's separator.
std::string inFolder(const std::string& folder, const std::string& name);

}  // namespace Scanfill
