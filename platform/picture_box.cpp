/*
 * Pairs a native control with a kept picture that follows the box's size.
 */
#include "platform/picture_box.h"

#include "platform/graphics.h"
#include "platform/native.h"

namespace System::Windows::Forms {

PictureBox::PictureBox() {
  Attach(NewNativePictureBox(*this));
  // Needs the native side attached above; OnSizeChanged below in turn needs kept_.
  kept_ = std::make_unique<KeptPicture>(Native());
  OnSizeChanged();
}

PictureBox::~PictureBox() = default;

std::unique_ptr<Drawing::Graphics> PictureBox::CreateGraphics() {
  return std::make_unique<Drawing::Graphics>(*kept_);
}

void PictureBox::OnSizeChanged() { kept_->Picture().Resize(Size(), NativeBackColor()); }

}  // namespace System::Windows::Forms
