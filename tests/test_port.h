#pragma once

#include <vector>

namespace System::Windows::Forms {

// A port that only records what the platform layer asks of it, for tests of the layer's own
// rules without a window system.
struct TestPort {
  // Each NativeTakeInput call's argument, in order.
  std::vector<bool> taking;
  // How many times the message loop was asked to replay held input.
  int wakes = 0;

  static TestPort& Calls();
};

}  // namespace System::Windows::Forms
