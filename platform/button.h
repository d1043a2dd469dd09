#pragma once

#include <QPushButton>

#include "platform/control.h"
#include "platform/event.h"

namespace System::Windows::Forms {

// A push button with Qt's own look, focus and keyboard handling. It raises Click whenever Qt
// reports it clicked: by the mouse, by the space bar while it has the focus, or by a shortcut.
class Button : public QPushButton, public Control {
 public:
  Button();

  QString Text() const override;
  void Text(const QString& text) override;

  Event Click;
};

}  // namespace System::Windows::Forms
