#pragma once

#include <QWidget>
#include <vector>

#include "platform/control.h"

namespace System::Windows::Forms {

// The controls of a form, in the order they were added. Adding a control makes its widget a
// child of the form's widget, so the form owns it from then on, as Qt parents own children.
class ControlCollection {
 public:
  explicit ControlCollection(QWidget& owner);

  void Add(Control* control);
  int Count() const;
  Control* operator[](int index) const;

 private:
  std::vector<Control*> controls() const;

  QWidget& owner_;
};

}  // namespace System::Windows::Forms
