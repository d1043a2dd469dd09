#pragma once

#include <QPointer>

#include "fill/surface.h"
#include "platform/picture_box.h"

namespace System::Drawing {

// The drawing surface of a picture box. Each call draws into the box's kept picture and
// repaints the changed part of the box at once, without running the event loop, so the result
// is on the screen when the call returns. Once the box is gone, calls do nothing.
class Graphics : public Scanfill::Surface {
 public:
  explicit Graphics(Windows::Forms::PictureBox& box);

  // Fills the whole picture with one colour.
  void Clear(Color color) override;

  // Draws a line one pen width wide, never anti-aliased, including both endpoints. Endpoints
  // may be any ints; whatever falls outside the box is clipped.
  void DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) override;

 private:
  QPointer<Windows::Forms::PictureBox> box_;
};

}  // namespace System::Drawing
