#pragma once

#include <vector>

#include "platform/bitmap.h"
#include "platform/drawing.h"

namespace System::Drawing {
class Graphics;
}

namespace System::Windows::Forms {

class NativeControl;

// What a picture box shares with the drawing surfaces made for it: the picture it keeps, and the
// box's native side to show it on. It goes with the box, and tells each surface still drawing
// into it, so that surfaces outliving the box find it gone. (Not std::shared_ptr: the page's
// program would link in the C++ runtime's type information with it, 2.3 KB with gzip of
// what every visit downloads.)
class KeptPicture {
 public:
  explicit KeptPicture(NativeControl& native) : native_(native) {}
  ~KeptPicture();
  KeptPicture(const KeptPicture&) = delete;
  KeptPicture& operator=(const KeptPicture&) = delete;

  Drawing::Bitmap& Picture() { return picture_; }
  const Drawing::Bitmap& Picture() const { return picture_; }

  // Asks for part of the box to be painted again from the picture.
  void Invalidate(const Drawing::Rectangle& area);

  // A surface begins or ends drawing into the picture.
  void Attach(Drawing::Graphics& surface) { surfaces_.push_back(&surface); }
  void Detach(Drawing::Graphics& surface);

 private:
  NativeControl& native_;
  Drawing::Bitmap picture_;
  std::vector<Drawing::Graphics*> surfaces_;
};

}  // namespace System::Windows::Forms
