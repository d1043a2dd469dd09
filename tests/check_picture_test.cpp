// --check of a picture, inside the program: their pixels against the picture the fill of the
// example triangle leaves, as --picture writes it. Rows 51 to 199 hold the spans and the
// outline's two lines, row 50 the apex alone (tests/e2e/triangle.sh works the picture out); on
// row 51 that is red at 149 and 150: the span 149 to 150, and each line's pixel nearest its x
// there, 149.66 and 150.33, both 150.
#include "cli/check_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/check_cases.h"
#include "window/drawing_area.h"

namespace Scanfill {
namespace {

using System::Drawing::Bitmap;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr int kWidth = kDrawingAreaSize.Width;

const ExpectedRun kTriangle = runOf(golden("triangle", ".txt"));

std::vector<std::uint32_t> pixelsOf(const Bitmap& picture) {
  return {picture.Pixels(),
          picture.Pixels() + static_cast<std::size_t>(picture.Width()) * picture.Height()};
}

std::uint32_t& at(std::vector<std::uint32_t>& pixels, int x, int y) {
  return pixels[static_cast<std::size_t>(y) * kWidth + x];
}

std::vector<std::string> saidOf(const CheckReport& report) {
  std::vector<std::string> said;
  for (const std::string& line : report.lines) {
    if (!line.starts_with("  ")) said.push_back(line);
  }
  return said;
}

// CRC-32 as PNG's chunks have it, a bit at a time.
std::uint32_t crcOf(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320 : 0);
  }
  return ~crc;
}

std::string bigEndian(std::uint32_t value) {
  std::string bytes;
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
  return bytes;
}

std::string chunk(const std::string& type, const std::string& data) {
  return bigEndian(static_cast<std::uint32_t>(data.size())) + type + data +
         bigEndian(crcOf(type + data));
}

// A PNG file's signature, header and end, whole chunks with nothing in between: enough for the
// check to tell its size and kind of pixels, and for no decoder to decode.
std::string pngHeader(std::uint32_t width, std::uint32_t height, int depth, int colourType) {
  std::string header = bigEndian(width) + bigEndian(height);
  header += static_cast<char>(depth);
  header += static_cast<char>(colourType);
  header += std::string(3, '\0');
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IEND", "");
}

TEST(CheckPicture, TheFillsOwnPictureIsTheSame) {
  const Bitmap expected = expectedPicture(kTriangle);
  const CheckReport report = comparePictures(kTriangle, expected, pixelsOf(expected), nullptr);
  EXPECT_EQ(report.verdict, CheckReport::Verdict::kSame);
  EXPECT_EQ(report.brief, "648 x 392 pixels, as the fill leaves them");
  EXPECT_EQ(expected.GetPixel(150, 50), Color::Red);
}

// One pixel red past the end of row 51's span: 150.33.. rounded up, not truncated.
TEST(CheckPicture, OnePixelOffIsSaidWithItsRowsRule) {
  const Bitmap expected = expectedPicture(kTriangle);
  std::vector<std::uint32_t> theirs = pixelsOf(expected);
  ASSERT_EQ(at(theirs, 151, 51), kWhite);
  at(theirs, 151, 51) = kRed;
  const CheckReport report = comparePictures(kTriangle, expected, theirs, nullptr);
  ASSERT_EQ(report.verdict, CheckReport::Verdict::kDifferent);
  EXPECT_EQ(report.row, 51);
  EXPECT_EQ(report.brief,
            "1 pixel differs, in 1 row; the first is row 51: expected red at 149 to 150, got red "
            "at 149 to 151");
  EXPECT_EQ(report.lines[0], "  row 51, expected: red at 149 to 150");
  EXPECT_EQ(report.lines[1], "  row 51, got:      red at 149 to 151");
  EXPECT_EQ(saidOf(report),
            (std::vector<std::string>{
                "The span's right end is 150.33333333333331 truncated toward zero: 150, where "
                "theirs is 151, 150.33333333333331 rounded up.",
                "Row 51 meets edge 1 at 149.66666666666669 and edge 2 at 150.33333333333331. The "
                "values pair from the left into the span 149 to 150 (149.66666666666669 and "
                "150.33333333333331 truncated toward zero).",
                "The outline's line of edge 1, from 100 199 to 150 50, crosses this row.",
                "The outline's line of edge 2, from 199 199 to 150 50, crosses this row.",
                "In all, 1 pixel differs (0 missing, 1 extra), in 1 row."}));
}

// The whole picture one pixel to the right: every row with red differs, the apex's first.
TEST(CheckPicture, AShiftedPictureIsSaidToBeMoved) {
  const Bitmap expected = expectedPicture(kTriangle);
  const std::vector<std::uint32_t> pixels = pixelsOf(expected);
  std::vector<std::uint32_t> theirs(pixels.size(), kWhite);
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 1; x < kWidth; ++x) {
      theirs[static_cast<std::size_t>(y) * kWidth + x] =
          pixels[static_cast<std::size_t>(y) * kWidth + x - 1];
    }
  }
  const CheckReport report = comparePictures(kTriangle, expected, theirs, nullptr);
  ASSERT_EQ(report.verdict, CheckReport::Verdict::kDifferent);
  EXPECT_EQ(report.row, 50);
  EXPECT_TRUE(
      report.brief.ends_with(", in 150 rows; the first is row 50: expected red at 150, got "
                             "red at 151"))
      << report.brief;
  const std::vector<std::string> said = saidOf(report);
  ASSERT_GE(said.size(), 2u);
  EXPECT_EQ(said[0], "Their picture is the fill's moved 1 pixel to the right.");
  EXPECT_EQ(said[1],
            "Row 50 meets edges 1 and 2 at 150, where both end: one value, counted once. A single "
            "value pairs with none, so the row draws nothing.");
}

// The picture of what differs: the fill's, the pixel theirs lacks blue, the one it has over
// black, every other pixel as the fill's.
TEST(CheckPicture, TheDifferencePictureMarksMissingAndExtraPixels) {
  const Bitmap expected = expectedPicture(kTriangle);
  std::vector<std::uint32_t> theirs = pixelsOf(expected);
  at(theirs, 149, 51) = kWhite;
  at(theirs, 151, 51) = kRed;
  Bitmap diff;
  const CheckReport report = comparePictures(kTriangle, expected, theirs, &diff);
  EXPECT_EQ(report.lines.back(), "In all, 2 pixels differ (1 missing, 1 extra), in 1 row.");
  ASSERT_EQ(diff.Width(), expected.Width());
  ASSERT_EQ(diff.Height(), expected.Height());
  for (int y = 0; y < diff.Height(); ++y) {
    for (int x = 0; x < diff.Width(); ++x) {
      Color wanted = expected.GetPixel(x, y);
      if (x == 149 && y == 51) wanted = Color{0, 0, 255};
      if (x == 151 && y == 51) wanted = Color{0, 0, 0};
      ASSERT_EQ(diff.GetPixel(x, y), wanted) << x << ", " << y;
    }
  }
}

// A picture's header is read before anything is decoded: another size, or pixels of another
// kind, are said so and not compared; bytes that do not decode are no picture.
TEST(CheckPicture, HeadersOfOtherPicturesAreSaidPlainly) {
  Bitmap diff;
  const DecodePixels mustNotDecode = [](std::string_view, std::vector<std::uint32_t>&) {
    ADD_FAILURE() << "decoded a picture that is not compared";
    return false;
  };
  struct Case {
    std::string png;
    CheckReport::Verdict verdict;
    std::string brief;
  };
  const Case cases[] = {
      {pngHeader(640, 480, 8, 2), CheckReport::Verdict::kDifferent,
       "their picture is 640 x 480; the drawing area is 648 x 392"},
      {pngHeader(392, 648, 8, 6), CheckReport::Verdict::kDifferent,
       "their picture is 392 x 648; the drawing area is 648 x 392"},
      {pngHeader(648, 392, 8, 0), CheckReport::Verdict::kDifferent,
       "their picture is 8-bit greyscale; the fill's is 8-bit RGB (8-bit RGBA is compared too)"},
      {pngHeader(648, 392, 16, 2), CheckReport::Verdict::kDifferent,
       "their picture is 16-bit RGB; the fill's is 8-bit RGB (8-bit RGBA is compared too)"},
      {pngHeader(648, 392, 8, 3), CheckReport::Verdict::kDifferent,
       "their picture is 8-bit palette; the fill's is 8-bit RGB (8-bit RGBA is compared too)"},
      {std::string("\x89PNG\r\n\x1a\n", 8) + "not a header", CheckReport::Verdict::kUnread,
       "their picture begins as a PNG, but has no header (IHDR) to read"},
  };
  for (const Case& c : cases) {
    const CheckReport report = checkPicture(kTriangle, c.png, mustNotDecode, &diff);
    EXPECT_EQ(report.verdict, c.verdict) << c.brief;
    EXPECT_EQ(report.brief, c.brief);
    EXPECT_EQ(diff.Width(), 0) << "a picture of what differs was made for: " << c.brief;
  }
  // Chunks cut short or damaged, or no end, are said before anything is decoded.
  const std::string whole = pngHeader(648, 392, 8, 2);
  std::string damaged = whole;
  damaged[8 + 25 - 1] ^= 1;  // The last byte of IHDR's CRC.
  const Case broken[] = {
      {whole.substr(0, 30), CheckReport::Verdict::kUnread,
       "their picture is cut short, in its IHDR chunk"},
      {whole.substr(0, 40), CheckReport::Verdict::kUnread,
       "their picture is cut short: it has no IEND chunk"},
      {damaged, CheckReport::Verdict::kUnread,
       "their picture is damaged: the CRC of its IHDR chunk does not match"},
  };
  for (const Case& c : broken) {
    const CheckReport report = checkPicture(kTriangle, c.png, mustNotDecode, &diff);
    EXPECT_EQ(report.verdict, c.verdict) << c.brief;
    EXPECT_EQ(report.brief, c.brief);
  }
  const DecodePixels fails = [](std::string_view, std::vector<std::uint32_t>&) { return false; };
  const CheckReport unread = checkPicture(kTriangle, pngHeader(648, 392, 8, 2), fails, &diff);
  EXPECT_EQ(unread.verdict, CheckReport::Verdict::kUnread);
  EXPECT_EQ(unread.brief, "their picture cannot be decoded: its bytes are no whole PNG");
}

// A pixel not quite opaque is not the fill's, whose every pixel is.
TEST(CheckPicture, DecodedPixelsAreComparedWithTheirAlpha) {
  const Bitmap expected = expectedPicture(kTriangle);
  const DecodePixels decoded = [&expected](std::string_view, std::vector<std::uint32_t>& pixels) {
    pixels = pixelsOf(expected);
    at(pixels, 10, 10) = 0x00FFFFFF;
    return true;
  };
  const CheckReport report = checkPicture(kTriangle, pngHeader(648, 392, 8, 6), decoded, nullptr);
  ASSERT_EQ(report.verdict, CheckReport::Verdict::kDifferent);
  EXPECT_EQ(report.brief,
            "1 pixel differs, in 1 row; the first is row 10: expected white all along, got "
            "#ffffff00 at 10");
}

}  // namespace
}  // namespace Scanfill
