/*
 * Gives each calling thread its own object, valid until that thread exits.
 */
#include "platform/thread.h"

namespace System::Threading {

Thread* Thread::CurrentThread() {
  thread_local Thread current;
  return &current;
}

}  // namespace System::Threading
