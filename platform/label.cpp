/*
 * Gives the label its native side; its other behaviour comes from Control.
 */
#include "platform/label.h"

#include "platform/native.h"

namespace System::Windows::Forms {

Label::Label() { Attach(NewNativeLabel(*this)); }

}  // namespace System::Windows::Forms
