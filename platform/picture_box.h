#pragma once

#include <memory>

#include "platform/bitmap.h"
#include "platform/control.h"
#include "platform/kept_picture.h"

namespace System::Drawing {
class Graphics;
}

namespace System::Windows::Forms {

// A drawing area. What is drawn on it goes into a picture the box keeps, one picture pixel per
// pixel of the area, and the screen shows that picture: whenever part of the area is exposed
// again, it is repainted from the picture, so nothing drawn is lost when the window is covered.
class PictureBox : public Control {
 public:
  PictureBox();
  ~PictureBox() override;

  // A drawing surface for this box; it stays usable for as long as the box exists.
  std::unique_ptr<Drawing::Graphics> CreateGraphics();

  // The kept picture, always as large as the box. A box that has not been drawn on shows its
  // background colour; when it grows, the new part starts in that colour and what was drawn so
  // far stays where it was.
  const Drawing::Bitmap& Picture() const { return kept_->Picture(); }

 protected:
  void OnSizeChanged() override;

 private:
  std::unique_ptr<KeptPicture> kept_;
};

}  // namespace System::Windows::Forms
