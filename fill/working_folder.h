#pragma once

#include <string>

namespace Scanfill {

// The current working directory as the system names it, in UTF-8. Empty when it cannot be told,
// or cannot be written as UTF-8 (a Windows name holding half a surrogate pair).
std::string workingFolder();

}  // namespace Scanfill
