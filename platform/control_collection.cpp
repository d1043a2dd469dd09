#include "platform/control_collection.h"

namespace System::Windows::Forms {

ControlCollection::ControlCollection(QWidget& owner) : owner_(owner) {}

void ControlCollection::Add(Control* control) {
  QWidget& widget = control->widget();
  widget.setParent(&owner_);
  // A new child of a form already on the screen stays hidden until shown; one added before the
  // form is shown appears together with it.
  if (owner_.isVisible()) widget.show();
}

int ControlCollection::Count() const { return static_cast<int>(controls().size()); }

Control* ControlCollection::operator[](int index) const { return controls().at(index); }

// Qt keeps the children in the order they were given their parent, which is the order of Add.
// Reading the list from there means a control that was deleted is gone from it too.
std::vector<Control*> ControlCollection::controls() const {
  std::vector<Control*> result;
  for (QObject* child : owner_.children()) {
    if (auto* control = dynamic_cast<Control*>(child)) result.push_back(control);
  }
  return result;
}

}  // namespace System::Windows::Forms
