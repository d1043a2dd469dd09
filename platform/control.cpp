#include "platform/control.h"

#include "platform/native.h"

namespace System::Windows::Forms {

Control::~Control() = default;

void Control::Attach(std::unique_ptr<NativeControl> native) {
  native_ = std::move(native);
  tabStop_ = native_->TakesFocus();
}

Drawing::Point Control::Location() const { return native_->Location(); }

void Control::Location(Drawing::Point location) { native_->Location(location); }

Drawing::Size Control::Size() const { return native_->Size(); }

void Control::Size(Drawing::Size size) { native_->Size(size); }

void Control::Text(const String& text) {
  text_ = text;
  native_->Text(text);
}

void Control::TabStop(bool stop) {
  tabStop_ = stop;
  native_->TabStop(stop);
}

}  // namespace System::Windows::Forms
