#include "platform/form.h"

#include <algorithm>
#include <vector>

#include "platform/native.h"

namespace System::Windows::Forms {

Form::Form() : controls_(*this) { Attach(NewNativeForm(*this)); }

// The controls go before the form's own window, which holds theirs.
Form::~Form() { controls_.Clear(); }

void Form::SuspendLayout() { ++layoutSuspensions_; }

void Form::ResumeLayout(bool performLayout) {
  if (layoutSuspensions_ > 0) --layoutSuspensions_;
  if (performLayout && layoutSuspensions_ == 0) PerformLayout();
}

void Form::PerformLayout() {
  std::vector<Control*> order;
  for (int i = 0; i < controls_.Count(); ++i) order.push_back(controls_[i]);
  // Equal indices keep the order in which the controls were added.
  std::stable_sort(order.begin(), order.end(),
                   [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
  std::vector<NativeControl*> chain;
  for (Control* control : order) {
    if (control->TabStop() && control->Native().TakesFocus()) chain.push_back(&control->Native());
  }
  NativeTabOrder(chain);
}

void Form::OnShown() {
  if (layoutSuspensions_ == 0) PerformLayout();
}

void Form::Dispose() { Dispose(true); }

void Form::Dispose(bool disposing) {
  if (disposing) controls_.Clear();
}

}  // namespace System::Windows::Forms
