#pragma once

#include <string>
#include <vector>

namespace Scanfill {

// Runs `program` with `arguments` in the working directory and waits for it to end: its standard
// input empty, its standard output and standard error written to the files `out` and `err`
// there, and neither DISPLAY nor WAYLAND_DISPLAY in its environment. Files rather than pipes:
// the program's output is taken as it would be by a script that redirects it. Returns its exit
// status, or -1 when it could not be started or did not end by itself.
int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& out, const std::string& err);

}  // namespace Scanfill
