#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace Scanfill {

// Runs `body` while the file at `path` exists but cannot be opened for reading, and returns
// what `body` returned. Each system has its own real cause for that, chosen so that it holds
// for any user, root and administrators included:
// - POSIX: the file loses all its permissions. Root reads files whatever their permissions, so
//   a root process runs `body` in a child process that has first given up root for the user
//   and group nobody (65534); the result comes back through a pipe.
// - Windows: the file is held open without sharing, so that every other attempt to open it
//   fails with a sharing violation, as when another program has it open.
// - The web build's tests under Node: the file loses all its permissions, and a root Node acts
//   as nobody while `body` runs.
// `body` may run in another process: it reports through its result alone, not through test
// assertions. A result beginning with "unreadable file: " says that the file could not be made
// unreadable, or that the child process failed.
std::string whileUnreadable(const std::filesystem::path& path,
                            const std::function<std::string()>& body);

}  // namespace Scanfill
