#include "platform/button.h"

#include "platform/native.h"

namespace System::Windows::Forms {

Button::Button() { Attach(NewNativeButton(*this)); }

void Button::OnClick() {
  NativeAfterHeldInput([this] { Click.Raise(this, EventArgs()); });
}

}  // namespace System::Windows::Forms
