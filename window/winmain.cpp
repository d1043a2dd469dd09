/*
 * Marks the calling thread as STA before building the form, which lives on the stack until Run has
 * returned.
 */
#include "window/winmain.h"

#include "platform/application.h"
#include "platform/thread.h"
#include "window/form1.h"

int WinMain(void* /*hInstance*/, void* /*hPrevInstance*/, const char* /*lpCmdLine*/,
            int /*nCmdShow*/) {
  System::Threading::Thread::CurrentThread()->ApartmentState(
      System::Threading::ApartmentState::STA);
  Scanfill::Form1 form;
  System::Windows::Forms::Application::Run(form);
  return 0;
}
