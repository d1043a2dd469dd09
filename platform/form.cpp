#include "platform/form.h"

#include <cstddef>
#include <utility>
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
  // By tab index, equal indices in the order the controls were added: an insertion sort, since a
  // form holds a handful of controls, and the page's program is downloaded, where std::stable_sort
  // would weigh more than a kilobyte.
  for (std::size_t i = 1; i < order.size(); ++i) {
    for (std::size_t j = i; j > 0 && order[j]->TabIndex() < order[j - 1]->TabIndex(); --j) {
      std::swap(order[j], order[j - 1]);
    }
  }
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
