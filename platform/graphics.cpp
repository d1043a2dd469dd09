/*
 * Changes the kept picture first, then asks the box to repaint just the changed area, which for
 * Clear is the whole picture.
 */
#include "platform/graphics.h"

#include "platform/native.h"

namespace System::Drawing {

void Graphics::Clear(Color color) {
  if (!kept_) return;
  Bitmap& picture = kept_->Picture();
  picture.Clear(color);
  kept_->Invalidate(Rectangle(0, 0, picture.Width(), picture.Height()));
}

void Graphics::DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) {
  if (!kept_) return;
  const Rectangle changed = kept_->Picture().DrawLine(pen.color, x1, y1, x2, y2);
  // An empty rectangle means there is nothing to repaint.
  if (!changed.IsEmpty()) kept_->Invalidate(changed);
}

Scanfill::RunFollower* Graphics::Follower() { return Windows::Forms::NativeRunFollower(); }

}  // namespace System::Drawing
