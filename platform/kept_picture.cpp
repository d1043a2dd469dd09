/*
 * Links a picture and its surfaces by plain pointers, which whichever side goes first clears from
 * the other.
 */
#include "platform/kept_picture.h"

#include <algorithm>

#include "platform/graphics.h"
#include "platform/native.h"

namespace System::Windows::Forms {

KeptPicture::~KeptPicture() {
  for (Drawing::Graphics* surface : surfaces_) surface->kept_ = nullptr;
}

void KeptPicture::Invalidate(const Drawing::Rectangle& area) { native_.Invalidate(area); }

void KeptPicture::Detach(Drawing::Graphics& surface) {
  // The surface must still be attached, since erasing end() is undefined.
  surfaces_.erase(std::find(surfaces_.begin(), surfaces_.end(), &surface));
}

}  // namespace System::Windows::Forms
