#include "platform/png_encoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <climits>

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

// Qt's PNG reader, too, needs no application object. Its ARGB32 format holds each pixel as
// 0xAARRGGBB, alpha not multiplied in.
bool DecodePng(std::string_view png, std::vector<std::uint32_t>& pixels, int& width, int& height) {
  if (png.size() > static_cast<std::size_t>(INT_MAX)) return false;
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()),
                          "PNG")) {
    return false;
  }
  image = image.convertToFormat(QImage::Format_ARGB32);
  width = image.width();
  height = image.height();
  pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    std::copy(row, row + width, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  return true;
}

}  // namespace System::Drawing
