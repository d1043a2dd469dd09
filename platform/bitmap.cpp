#include "platform/bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace System::Drawing {
namespace {

std::uint32_t pixelOf(Color color) {
  return 0xFF000000u | std::uint32_t{color.r} << 16 | std::uint32_t{color.g} << 8 | color.b;
}

// Products of two differences of ints need up to 66 bits.
using Wide = __int128;

Wide floorDiv(Wide numerator, Wide denominator) {  // denominator > 0
  Wide quotient = numerator / denominator;
  if (numerator % denominator != 0 && numerator < 0) --quotient;
  return quotient;
}

}  // namespace

Bitmap::Bitmap(Size size, Color background) { Resize(size, background); }

Color Bitmap::GetPixel(int x, int y) const {
  const std::uint32_t p = pixels_.at(static_cast<std::size_t>(y) * width_ + x);
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
          static_cast<std::uint8_t>(p)};
}

void Bitmap::Resize(Size size, Color background) {
  const int width = std::max(0, size.Width);
  const int height = std::max(0, size.Height);
  if (width == width_ && height == height_) return;
  std::vector<std::uint32_t> resized(static_cast<std::size_t>(width) * height, pixelOf(background));
  for (int y = 0; y < std::min(height, height_); ++y) {
    const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    std::copy(row, row + std::min(width, width_),
              resized.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  pixels_ = std::move(resized);
  width_ = width;
  height_ = height;
}

void Bitmap::Clear(Color color) { std::fill(pixels_.begin(), pixels_.end(), pixelOf(color)); }

Rectangle Bitmap::DrawLine(Color color, int x1, int y1, int x2, int y2) {
  // Seen along the longer ("major") axis from its lower end: position m runs from m1 to m2,
  // and the ideal minor coordinate at m is n1 + (m - m1) * dN / dM.
  const bool xMajor =
      std::llabs(static_cast<long long>(x2) - x1) >= std::llabs(static_cast<long long>(y2) - y1);
  long long m1 = xMajor ? x1 : y1;
  long long m2 = xMajor ? x2 : y2;
  long long n1 = xMajor ? y1 : x1;
  long long n2 = xMajor ? y2 : x2;
  if (m1 > m2) {
    std::swap(m1, m2);
    std::swap(n1, n2);
  }
  const long long dM = m2 - m1;
  const long long dN = n2 - n1;
  const long long majorEnd = xMajor ? width_ : height_;
  const long long minorEnd = xMajor ? height_ : width_;
  const long long first = std::max(m1, 0LL);
  const long long last = std::min(m2, majorEnd - 1);
  if (first > last) return {};

  // The minor coordinate rounded half up is floor(num / den) with num = 2 (m - m1) dN +
  // 2 n1 dM + dM and den = 2 dM (a single point, dM = 0, is its own n1). Worked out exactly
  // once, it then follows by steps of one along m: num grows by 2 dN, and |dN| <= dM, so the
  // quotient moves by at most one.
  const long long den = dM == 0 ? 1 : 2 * dM;
  const Wide num = dM == 0 ? Wide{n1} : Wide{2} * (first - m1) * dN + Wide{2} * n1 * dM + dM;
  long long n = static_cast<long long>(floorDiv(num, den));
  long long remainder = static_cast<long long>(num - Wide{n} * den);

  const std::uint32_t value = pixelOf(color);
  long long lowM = majorEnd, highM = -1, lowN = minorEnd, highN = -1;
  for (long long m = first;; ++m) {
    if (n >= 0 && n < minorEnd) {
      const long long x = xMajor ? m : n;
      const long long y = xMajor ? n : m;
      pixels_[static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)] = value;
      lowM = std::min(lowM, m);
      highM = m;
      lowN = std::min(lowN, n);
      highN = std::max(highN, n);
    }
    if (m == last) break;
    remainder += 2 * dN;
    if (remainder >= den) {
      remainder -= den;
      ++n;
    } else if (remainder < 0) {
      remainder += den;
      --n;
    }
  }
  if (highM < 0) return {};
  const int spanM = static_cast<int>(highM - lowM + 1);
  const int spanN = static_cast<int>(highN - lowN + 1);
  return xMajor ? Rectangle(static_cast<int>(lowM), static_cast<int>(lowN), spanM, spanN)
                : Rectangle(static_cast<int>(lowN), static_cast<int>(lowM), spanN, spanM);
}

}  // namespace System::Drawing
