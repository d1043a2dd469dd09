#pragma once

#include <string>
#include <vector>

namespace Scanfill {

// The files and folders --check reads, through the system: names in UTF-8, problems in the words
// of the C library's strerror.

// Reads the whole of the file `name`.
bool readWholeFile(const std::string& name, std::string& bytes, std::string& problem);

// Whether `name` is a folder.
bool isFolder(const std::string& name);

// The names of the regular files in `folder`, in byte order.
bool filesIn(const std::string& folder, std::vector<std::string>& names, std::string& problem);

// `folder` and `name` joined by the system's separator.
std::string inFolder(const std::string& folder, const std::string& name);

}  // namespace Scanfill
