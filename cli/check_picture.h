#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/check_report.h"
#include "platform/bitmap.h"

namespace Scanfill {

// Whether bytes begin with the PNG signature.
bool isPng(std::string_view bytes);

// What a PNG's first chunk, IHDR, says of the picture.
struct PngHeader {
  bool read = false;  // Whether there was one to read.
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bitDepth = 0;
  int colourType = 0;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA.

  // Whether its pixels are red, green and blue of 8 bits each, with alpha or without.
  bool rgb8() const { return bitDepth == 8 && (colourType == 2 || colourType == 6); }
};

PngHeader readPngHeader(std::string_view png);

// How a line names a PNG's kind of pixels: "8-bit RGB", "16-bit greyscale with alpha".
std::string pngKind(const PngHeader& header);

// Decodes PNG bytes into pixels, 0xAARRGGBB, row by row from the top, as many as its header
// says; false where the bytes cannot be decoded. The platform's own decoder (DecodePng).
using DecodePixels = std::function<bool(std::string_view png, std::vector<std::uint32_t>& pixels)>;

// The colours of the picture of the pixels that differ: the fill's picture, with the pixels
// theirs lacks (red in the fill's, not in theirs) in one colour, and those theirs has over
// (white in the fill's, not in theirs) in another.
inline constexpr Color kMissingColour{0, 0, 255};
inline constexpr Color kExtraColour{0, 0, 0};

// Compares `png`, their picture, pixel for pixel with the picture the expected run leaves in the
// drawing area once its outline is drawn (as --picture writes it). A picture of another size,
// or of other than 8-bit RGB or RGBA pixels, is said to be so and not compared; bytes that do
// not decode are not read. Where they differ: how many pixels and rows, the first row that
// differs with its runs of pixels other than white, expected and theirs, and the rule at play in
// that row, from the fill's report of it made by running it once more, followed. Where `diff` is
// given and the pictures could be compared, it receives the fill's picture with the pixels that
// differ marked (kMissingColour, kExtraColour).
CheckReport checkPicture(const ExpectedRun& run, std::string_view png, const DecodePixels& decode,
                         System::Drawing::Bitmap* diff);

// The pictures compared, once theirs is decoded: `theirs` holds the pixels, Width x Height
// of the drawing area, each 0xAARRGGBB.
CheckReport comparePictures(const ExpectedRun& run, const System::Drawing::Bitmap& expected,
                            const std::vector<std::uint32_t>& theirs,
                            System::Drawing::Bitmap* diff);

// The picture the expected run leaves, as --picture writes it.
System::Drawing::Bitmap expectedPicture(const ExpectedRun& run);

// The fill's picture with the pixels in which theirs differs marked: kMissingColour where the
// fill's is drawn, kExtraColour where it is white.
System::Drawing::Bitmap differencePicture(const System::Drawing::Bitmap& expected,
                                          const std::vector<std::uint32_t>& theirs);

// The pixels their trace draws in the drawing area: each `clear` makes it white, each
// `line X1 Y1 X2 Y2` draws red as the window draws a line; other lines draw nothing.
std::vector<std::uint32_t> picturedTrace(std::string_view trace);

}  // namespace Scanfill
