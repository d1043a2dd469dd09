#pragma once

#include <memory>

namespace System {

// What has to be in place before the program's own code runs, the way a platform's start-up
// code runs before its entry function. Lives for the whole of main().
class Runtime {
 public:
  Runtime(int& argc, char** argv);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  // How many arguments, from argv[i] on, make up one of the options that the platform's toolkit
  // takes from every program, and which the window hands on to it: with Qt, "-platform xcb"
  // (or "--platform xcb") is two, "-reverse" one. 0 when argv[i] begins none of them; Windows
  // programs and the page have none.
  static int ToolkitOption(int argc, const char* const* argv, int i);

 private:
  struct Native;
  std::unique_ptr<Native> native_;
};

}  // namespace System
