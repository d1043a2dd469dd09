#pragma once

#include "platform/bitmap.h"
#include "platform/drawing.h"

namespace System::Windows::Forms {

class NativeControl;

// What a picture box shares with the drawing surfaces made for it: the picture it keeps, and the
// box's native side to show it on. Surfaces outliving the box find it gone.
class KeptPicture {
 public:
  explicit KeptPicture(NativeControl& native) : native_(native) {}

  Drawing::Bitmap& Picture() { return picture_; }
  const Drawing::Bitmap& Picture() const { return picture_; }

  // Asks for part of the box to be painted again from the picture.
  void Invalidate(const Drawing::Rectangle& area);

 private:
  NativeControl& native_;
  Drawing::Bitmap picture_;
};

}  // namespace System::Windows::Forms
