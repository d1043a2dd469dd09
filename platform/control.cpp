#include "platform/control.h"

namespace System::Windows::Forms {

Control::Control(QWidget& widget)
    : widget_(widget),
      ownFocusPolicy_(widget.focusPolicy()),
      tabStop_((ownFocusPolicy_ & Qt::TabFocus) != 0) {}

Drawing::Point Control::Location() const { return widget_.pos(); }

void Control::Location(Drawing::Point location) { widget_.move(location); }

Drawing::Size Control::Size() const { return widget_.size(); }

void Control::Size(Drawing::Size size) { widget_.resize(size); }

QString Control::Name() const { return widget_.objectName(); }

void Control::Name(const QString& name) { widget_.setObjectName(name); }

QString Control::Text() const { return widget_.windowTitle(); }

void Control::Text(const QString& text) { widget_.setWindowTitle(text); }

int Control::TabIndex() const { return tabIndex_; }

void Control::TabIndex(int index) { tabIndex_ = index; }

bool Control::TabStop() const { return tabStop_; }

void Control::TabStop(bool stop) {
  tabStop_ = stop;
  widget_.setFocusPolicy(stop ? ownFocusPolicy_ : Qt::FocusPolicy(ownFocusPolicy_ & ~Qt::TabFocus));
}

}  // namespace System::Windows::Forms
