#pragma once

#include "platform/form.h"

namespace System::Windows::Forms {

class Application {
 public:
  // Shows the form and runs the message loop on the calling thread until the form is closed,
  // then disposes the form. Needs the program's Runtime.
  static void Run(Form& mainForm);
};

}  // namespace System::Windows::Forms
