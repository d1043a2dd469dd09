#pragma once

#include <memory>
#include <vector>

#include "platform/object.h"

namespace System::ComponentModel {

// Owns components that have no place among a form's controls and releases them together.
class Container {
 public:
  void Add(std::unique_ptr<Object> component) { components_.push_back(std::move(component)); }
  void Dispose() { components_.clear(); }

 private:
  std::vector<std::unique_ptr<Object>> components_;
};

}  // namespace System::ComponentModel
