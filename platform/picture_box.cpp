#include "platform/picture_box.h"

#include "platform/graphics.h"
#include "platform/native.h"

namespace System::Windows::Forms {

Drawing::Bitmap& Canvas::Picture() {
  const Drawing::Size size = native_.Size();
  if (size.Width != picture_.Width() || size.Height != picture_.Height()) {
    picture_.Resize(size, NativeBackColor());
  }
  return picture_;
}

void Canvas::Invalidate(const Drawing::Rectangle& area) { native_.Invalidate(area); }

PictureBox::PictureBox() {
  Attach(NewNativePictureBox(*this));
  canvas_ = std::make_shared<Canvas>(Native());
}

PictureBox::~PictureBox() = default;

std::unique_ptr<Drawing::Graphics> PictureBox::CreateGraphics() {
  return std::make_unique<Drawing::Graphics>(canvas_);
}

}  // namespace System::Windows::Forms
