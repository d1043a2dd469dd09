#include "platform/graphics.h"

namespace System::Drawing {

void Graphics::Clear(Color color) {
  const std::shared_ptr<Windows::Forms::Canvas> canvas = canvas_.lock();
  if (!canvas) return;
  Bitmap& picture = canvas->Picture();
  picture.Clear(color);
  canvas->Invalidate(Rectangle(0, 0, picture.Width(), picture.Height()));
}

void Graphics::DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) {
  const std::shared_ptr<Windows::Forms::Canvas> canvas = canvas_.lock();
  if (!canvas) return;
  const Rectangle changed = canvas->Picture().DrawLine(pen.color, x1, y1, x2, y2);
  if (!changed.IsEmpty()) canvas->Invalidate(changed);
}

}  // namespace System::Drawing
