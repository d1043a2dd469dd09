#include "platform/graphics.h"

#include "platform/native.h"

namespace System::Drawing {

void Graphics::Clear(Color color) {
  const std::shared_ptr<Windows::Forms::KeptPicture> kept = kept_.lock();
  if (!kept) return;
  Bitmap& picture = kept->Picture();
  picture.Clear(color);
  kept->Invalidate(Rectangle(0, 0, picture.Width(), picture.Height()));
}

void Graphics::DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) {
  const std::shared_ptr<Windows::Forms::KeptPicture> kept = kept_.lock();
  if (!kept) return;
  const Rectangle changed = kept->Picture().DrawLine(pen.color, x1, y1, x2, y2);
  if (!changed.IsEmpty()) kept->Invalidate(changed);
}

Scanfill::RunFollower* Graphics::Follower() { return Windows::Forms::NativeRunFollower(); }

}  // namespace System::Drawing
