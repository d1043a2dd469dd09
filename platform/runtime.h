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

 private:
  struct Native;
  std::unique_ptr<Native> native_;
};

}  // namespace System
