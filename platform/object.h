#pragma once

#include <string>

namespace System {

// Text, as UTF-8.
using String = std::string;

// Whatever can send an event; every control is one.
class Object {
 public:
  virtual ~Object() = default;
};

}  // namespace System
