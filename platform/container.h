#pragma once

#include <QObject>
#include <memory>
#include <vector>

namespace System::ComponentModel {

// Owns components that have no place among a form's controls and releases them together.
class Container {
 public:
  void Add(std::unique_ptr<QObject> component) { components_.push_back(std::move(component)); }
  void Dispose() { components_.clear(); }

 private:
  std::vector<std::unique_ptr<QObject>> components_;
};

}  // namespace System::ComponentModel
