#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace Scanfill {

// Runs `body` while the file at `path` exists but cannot be opened for reading, and returns
// what `body` returned. Each system has its own real cause for that, chosen so that it holds
// for any user, root and administrators included:
// - Linux: the file loses all its permissions. Root reads files whatever their permissions, so
//   `body` runs with the file permissions of the user nobody (see FileAccessAsNobody).
// - Windows: the file is held open without sharing, so that every other attempt to open it
//   fails with a sharing violation, as when another program has it open.
// - The web build's tests under Node: the file loses all its permissions, and a root Node acts
//   as nobody while `body` runs.
// `body` reports through its result alone, not through test assertions.
std::string whileUnreadable(const std::filesystem::path& path,
                            const std::function<std::string()>& body);

}  // namespace Scanfill
