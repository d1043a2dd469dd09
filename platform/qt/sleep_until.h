#pragma once

#include <chrono>

namespace System::Windows::Forms {

// Sleeps until `deadline` without handling any event, ending as close after it as the system
// allows: the end of every sleep of the port (NativeSleepUntil).
void SleepUntil(std::chrono::steady_clock::time_point deadline);

}  // namespace System::Windows::Forms
