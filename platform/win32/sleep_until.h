#pragma once

#include <chrono>

namespace System::Windows::Forms {

// Holds the thread until `deadline`, ending as close after it as the system allows.
void SleepUntil(std::chrono::steady_clock::time_point deadline);

}  // namespace System::Windows::Forms
