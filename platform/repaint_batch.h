#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/drawing.h"

namespace System::Windows::Forms {

class NativeControl;

// The parts of controls to be painted again, gathered until the port next hands the thread to
// the window system, one rectangle a control: a span then costs the port one call into the
// window system or the page, made in the sleep that follows it, rather than one per line drawn.
class RepaintBatch {
 public:
  void Add(NativeControl& control, const Drawing::Rectangle& area);
  // Drops what was gathered for a control that is going away.
  void Forget(const NativeControl& control);
  // Hands each part gathered to `repaint`, oldest control first, and starts afresh.
  void Flush(const std::function<void(NativeControl&, const Drawing::Rectangle&)>& repaint);

 private:
  std::vector<std::pair<NativeControl*, Drawing::Rectangle>> parts_;
};

}  // namespace System::Windows::Forms
