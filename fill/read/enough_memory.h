#pragma once

#include <new>
#include <utility>

namespace Scanfill {

// Runs `body` and returns whether there was memory enough for it: false where an allocation in
// it failed (std::bad_alloc), by which time what it held has been let go. A program built
// without exceptions, as the page's is, has an allocator that aborts instead; there `body` just
// runs. The one place the difference is written.
template <class Body>
bool enoughMemoryFor(Body&& body) {
#if defined(__cpp_exceptions)
  try {
    std::forward<Body>(body)();
  } catch (const std::bad_alloc&) {
    return false;
  }
#else
  std::forward<Body>(body)();
#endif
  return true;
}

}  // namespace Scanfill
