#include "platform/runtime.h"
#include "window/winmain.h"

int main(int argc, char* argv[]) {
  System::Runtime runtime(argc, argv);
  return WinMain(nullptr, nullptr, "", 0);
}
