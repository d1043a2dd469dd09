#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"

namespace System::Drawing {

// The picture as the bytes of a PNG file, made by the platform's own encoder (Qt's image writer;
// the Windows Imaging Component): as large as the picture, 8 bits for each of red, green and
// blue, every pixel as the picture holds it. Empty when the encoder fails.
std::string EncodePng(const Bitmap& picture);

// The pixels of a PNG file's bytes, decoded by the platform's own decoder (Qt's image reader; the
// Windows Imaging Component), Width x Height of them row by row from the top, each 0xAARRGGBB:
// alpha 0xFF where the file has none. False where the decoder cannot read the bytes as a PNG.
// The caller bounds the size, from the file's header, before asking.
bool DecodePng(std::string_view png, std::vector<std::uint32_t>& pixels, int& width, int& height);

}  // namespace System::Drawing
