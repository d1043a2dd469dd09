#include "platform/png_encoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

namespace System::Drawing {

// The picture's pixels, 0xFFRRGGBB, are those of Qt's RGB32 format, so the image only lends
// them. Qt's PNG writer needs no application object, and so no display.
std::string EncodePng(const Bitmap& picture) {
  const QImage image(reinterpret_cast<const uchar*>(picture.Pixels()), picture.Width(),
                     picture.Height(), static_cast<qsizetype>(picture.Width()) * 4,
                     QImage::Format_RGB32);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) return {};
  return bytes.toStdString();
}

}  // namespace System::Drawing
