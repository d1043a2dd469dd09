#include "platform/form.h"

#include <QShowEvent>
#include <algorithm>
#include <vector>

namespace System::Windows::Forms {

Form::Form() : Control(static_cast<QWidget&>(*this)), controls_(*this) {}

Drawing::Size Form::ClientSize() const { return size(); }

void Form::ClientSize(Drawing::Size size) { resize(size); }

Drawing::Size Form::AutoScaleBaseSize() const { return autoScaleBaseSize_; }

void Form::AutoScaleBaseSize(Drawing::Size size) { autoScaleBaseSize_ = size; }

ControlCollection& Form::Controls() { return controls_; }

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
  // Qt leaves widgets that never take the focus out of the tab chain.
  std::erase_if(order, [](Control* c) { return c->widget().focusPolicy() == Qt::NoFocus; });
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(&order[i - 1]->widget(), &order[i]->widget());
  }
}

void Form::Dispose() { Dispose(true); }

void Form::Dispose(bool disposing) {
  if (!disposing) return;
  while (controls_.Count() > 0) delete &controls_[0]->widget();
}

void Form::showEvent(QShowEvent* event) {
  if (!event->spontaneous() && layoutSuspensions_ == 0) PerformLayout();
  QWidget::showEvent(event);
}

}  // namespace System::Windows::Forms
