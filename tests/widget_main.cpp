// Runs the widget tests on Qt's offscreen platform unless another platform was asked for, so
// that they need no display; the platform's runtime is set up as the program's main() does.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/runtime.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  System::Runtime runtime(argc, argv);
  return RUN_ALL_TESTS();
}
