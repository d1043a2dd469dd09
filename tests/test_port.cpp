/*
 * Records both native calls in one TestPort, made on first use and not reset here between tests.
 */
#include "tests/test_port.h"

#include "platform/native.h"

namespace System::Windows::Forms {

TestPort& TestPort::Calls() {
  static TestPort calls;
  return calls;
}

void NativeTakeInput(bool take) { TestPort::Calls().taking.push_back(take); }

void NativeWakeForReplay() { ++TestPort::Calls().wakes; }

}  // namespace System::Windows::Forms
