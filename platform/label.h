#pragma once

#include "platform/control.h"

namespace System::Windows::Forms {

// One line of text in the form's own colours and font, left-aligned; text too long for the
// label is cut short with an ellipsis. A label never takes the focus.
class Label : public Control {
 public:
  Label();
};

}  // namespace System::Windows::Forms
