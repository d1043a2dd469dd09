/*
 * Drives a form through the native message loop, disposing it only once that returns.
 */
#include "platform/application.h"

#include "platform/native.h"

namespace System::Windows::Forms {

void Application::Run(Form& mainForm) {
  NativeMessageLoop(mainForm);
  mainForm.Dispose();
}

}  // namespace System::Windows::Forms
