#pragma once

#include <functional>
#include <string>

namespace Scanfill {

// Receives one line of explanation for each problem a fill run meets in its data file. The
// run's picture never depends on whether anybody listens; an empty sink discards the lines.
using Diagnostics = std::function<void(const std::string& line)>;

}  // namespace Scanfill
