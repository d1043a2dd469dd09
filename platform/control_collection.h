#pragma once

#include <memory>
#include <vector>

#include "platform/control.h"

namespace System::Windows::Forms {

// The controls of a form, in the order they were added. The form owns them from then on and
// releases them when it is disposed.
class ControlCollection {
 public:
  explicit ControlCollection(Control& owner) : owner_(owner) {}

  // Takes ownership of a control made with new, and shows it in the owner.
  void Add(Control* control);
  int Count() const { return static_cast<int>(controls_.size()); }
  Control* operator[](int index) const { return controls_.at(index).get(); }
  // Releases every control, newest first.
  void Clear();

 private:
  Control& owner_;
  std::vector<std::unique_ptr<Control>> controls_;
};

}  // namespace System::Windows::Forms
