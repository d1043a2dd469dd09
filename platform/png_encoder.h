#pragma once

#include <string>

#include "platform/bitmap.h"

namespace System::Drawing {

// The picture as the bytes of a PNG file, made by the platform's own encoder (Qt's image writer;
// the Windows Imaging Component): as large as the picture, 8 bits for each of red, green and
// blue, every pixel as the picture holds it. Empty when the encoder fails.
std::string EncodePng(const Bitmap& picture);

}  // namespace System::Drawing
