#include "platform/picture_box.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/graphics.h"

namespace System::Windows::Forms {

PictureBox::PictureBox() : Control(static_cast<QWidget&>(*this)) {
  // The picture covers the whole box, so nothing behind it needs painting first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

std::unique_ptr<Drawing::Graphics> PictureBox::CreateGraphics() {
  return std::make_unique<Drawing::Graphics>(*this);
}

// A box that has not been drawn on shows its background colour. When the box grows, the new
// part starts in that colour and what was drawn so far stays where it was.
QImage& PictureBox::picture() {
  if (picture_.size() != size()) {
    QImage resized(size(), QImage::Format_RGB32);
    resized.fill(palette().color(backgroundRole()));
    if (!picture_.isNull()) QPainter(&resized).drawImage(0, 0, picture_);
    picture_ = std::move(resized);
  }
  return picture_;
}

void PictureBox::paintEvent(QPaintEvent* event) {
  // Picture pixels map onto the screen at the window's device pixel ratio, which the runtime
  // rounds to a whole number; without smooth scaling each one becomes a solid block.
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(event->rect(), picture(), event->rect());
}

}  // namespace System::Windows::Forms
