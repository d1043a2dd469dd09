#include "platform/application.h"

#include <QApplication>

namespace System::Windows::Forms {

void Application::Run(Form& mainForm) {
  // Closing the last window quits the loop, and the form is the only window.
  QApplication::setQuitOnLastWindowClosed(true);
  mainForm.show();
  QApplication::exec();
  mainForm.Dispose();
}

}  // namespace System::Windows::Forms
