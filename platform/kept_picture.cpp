/*
 * Forwards repaint requests to the box's native side, which is referenced here, not owned.
 */
#include "platform/kept_picture.h"

#include "platform/native.h"

namespace System::Windows::Forms {

void KeptPicture::Invalidate(const Drawing::Rectangle& area) { native_.Invalidate(area); }

}  // namespace System::Windows::Forms
