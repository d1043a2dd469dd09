/*
 * Forwards geometry, text and tab stops to the native side, which Attach must supply first; text
 * and tab stop are also kept here, while location and size are read back from the native side.
 */
#include "platform/control.h"

#include "platform/held_input.h"
#include "platform/native.h"

namespace System::Windows::Forms {

// Whatever still waits for the control goes with it.
Control::~Control() { HeldInput::Forget(this); }

void Control::Attach(std::unique_ptr<NativeControl> native) {
  native_ = std::move(native);
  // Replaces the default of true with what the native side reports, so the two start out in
  // agreement.
  tabStop_ = native_->TakesFocus();
}

Drawing::Point Control::Location() const { return native_->Location(); }

void Control::Location(Drawing::Point location) { native_->Location(location); }

Drawing::Size Control::Size() const { return native_->Size(); }

void Control::Size(Drawing::Size size) {
  native_->Size(size);
  OnSizeChanged();
}

void Control::Text(const String& text) {
  text_ = text;
  native_->Text(text);
}

void Control::TabStop(bool stop) {
  tabStop_ = stop;
  native_->TabStop(stop);
}

}  // namespace System::Windows::Forms
