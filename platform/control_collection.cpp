/*
 * Keeps the owning pointers and makes each control's native side a child of the owner's.
 */
#include "platform/control_collection.h"

#include "platform/native.h"

namespace System::Windows::Forms {

void ControlCollection::Add(Control* control) {
  controls_.emplace_back(control);
  owner_.Native().Adopt(control->Native());
}

void ControlCollection::Clear() {
  while (!controls_.empty()) controls_.pop_back();
}

}  // namespace System::Windows::Forms
