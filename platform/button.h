#pragma once

#include "platform/control.h"
#include "platform/event.h"

namespace System::Windows::Forms {

// A push button with the platform's own look, focus and keyboard handling. It raises Click
// whenever the platform reports it clicked: by the mouse, by the space bar while it has the
// focus, or otherwise. A click that comes while the form is busy (see BusyScope) is raised once
// the form is free again, in order with the user's held input (see HeldInput); one still
// waiting when the button goes is dropped with it.
class Button : public Control {
 public:
  Button();

  Event Click;

  // Called by the port when the button has been clicked.
  void OnClick();
};

}  // namespace System::Windows::Forms
