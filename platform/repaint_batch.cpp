/*
 * Merges repaint requests into one rectangle per control, in first-request order, until flushed.
 */
#include "platform/repaint_batch.h"

#include <algorithm>

namespace System::Windows::Forms {

void RepaintBatch::Add(NativeControl& control, const Drawing::Rectangle& area) {
  const auto part = std::find_if(parts_.begin(), parts_.end(),
                                 [&control](const auto& p) { return p.first == &control; });
  if (part == parts_.end()) {
    parts_.emplace_back(&control, area);
  } else {
    part->second = Drawing::Rectangle::Union(part->second, area);
  }
}

// Needed before the control is destroyed: parts_ holds bare pointers that Flush dereferences.
void RepaintBatch::Forget(const NativeControl& control) {
  std::erase_if(parts_, [&control](const auto& p) { return p.first == &control; });
}

void RepaintBatch::Flush(
    const std::function<void(NativeControl&, const Drawing::Rectangle&)>& repaint) {
  // parts_ is emptied before the first call, so anything repaint adds waits for the next Flush.
  for (const auto& [control, area] : std::exchange(parts_, {})) repaint(*control, area);
}

}  // namespace System::Windows::Forms
