/*
 * Routes clicks through HeldInput, naming the button as owner so that ~Control can drop waiting
 * ones before their captured pointer dangles.
 */
#include "platform/button.h"

#include "platform/held_input.h"
#include "platform/native.h"

namespace System::Windows::Forms {

Button::Button() { Attach(NewNativeButton(*this)); }

void Button::OnClick() {
  HeldInput::Click([this] { Click.Raise(this, EventArgs()); }, this);
}

}  // namespace System::Windows::Forms
