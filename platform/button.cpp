#include "platform/button.h"

namespace System::Windows::Forms {

Button::Button() : Control(static_cast<QWidget&>(*this)) {
  connect(this, &QAbstractButton::clicked, this, [this] { Click.Raise(this, EventArgs()); });
}

QString Button::Text() const { return text(); }

void Button::Text(const QString& text) { setText(text); }

}  // namespace System::Windows::Forms
