#include "platform/graphics.h"

#include <QPainter>
#include <cmath>

#include "platform/line_clip.h"

namespace System::Drawing {
namespace {

QColor toQColor(Color color) { return QColor(color.r, color.g, color.b); }

}  // namespace

Graphics::Graphics(Windows::Forms::PictureBox& box) : box_(&box) {}

void Graphics::Clear(Color color) {
  if (!box_) return;
  box_->picture().fill(toQColor(color));
  box_->repaint();
}

void Graphics::DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) {
  if (!box_) return;
  QImage& picture = box_->picture();
  // Endpoints are any ints, so a line may be 2^32 pixels long. QPainter clips its one-pixel
  // lines in floating point itself, but wider pens go through 26.6 fixed point (about +-3.3e7
  // pixels) and a QRect cannot hold such a line's extent, so the line is clipped here first.
  // The margin keeps the cut ends, and the squares the pen draws around them, off the picture.
  const double margin = 2.0 + std::ceil(pen.width);
  const QRectF box = QRectF(picture.rect()).adjusted(-margin, -margin, margin, margin);
  const std::optional<QLineF> line = clipLine(x1, y1, x2, y2, box);
  if (!line) return;

  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // A square cap reaches half a pen width past each end, which takes in both end pixels.
  painter.setPen(QPen(toQColor(pen.color), pen.width, Qt::SolidLine, Qt::SquareCap));
  painter.drawLine(*line);
  painter.end();

  const QRectF reach =
      QRectF(line->p1(), line->p2()).normalized().adjusted(-margin, -margin, margin, margin);
  box_->repaint(reach.toAlignedRect() & picture.rect());
}

}  // namespace System::Drawing
