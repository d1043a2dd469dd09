#include "fill/read/read_number.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <system_error>
#include <version>

#include "fill/seams.h"

namespace Scanfill {
namespace {

// A double is decided by at most 767 significant decimal digits; beyond the digits kept, only
// whether any further digit is not zero matters, and a final 1 stands for that.
constexpr std::size_t kKeptDigits = 800;

// Exponents are counted up to this and no further: far beyond where any value overflows or
// underflows, and beyond what the digits of any file could bring back.
constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000;

// Where the value's decimal exponent is written out, it is held to this: still well beyond
// overflow and underflow for any number of kept digits.
constexpr std::int64_t kWrittenExponentLimit = 100'000;

// The digits a whole number of 64 bits holds, all of them.
constexpr std::size_t kWholeDigits = 19;

// Whole numbers up to this, and the powers of ten up to 10^22, are doubles exactly. An operation
// on two of them rounds its exact result once, to a double, where doubles are computed as
// doubles and not in a wider format (as on x86 with x87 instructions).
static_assert(FLT_EVAL_METHOD == 0);
constexpr std::uint64_t kLargestExactWhole = std::uint64_t{1} << 53;
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::int64_t kLargestExactPower = std::size(kExactPowersOfTen) - 1;

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// The digits that decide a value: 0.d1 d2 d3 ... x 10^exponent, d1 not zero. The exponent counts
// digits, so it is held in 64 bits on every system: a number in a file of a few gigabytes may
// have more than 2^31 of them.
class SignificantDigits {
 public:
  void add(char digit, bool afterPoint) {
    if (count_ == 0 && digit == '0') {
      // A zero before the first significant digit shifts it only when it comes after the point.
      if (afterPoint) --exponent_;
      return;
    }
    if (!afterPoint) ++exponent_;
    if (count_ < kKeptDigits) {
      digits_[count_++] = digit;
      if (count_ <= kWholeDigits) whole_ = whole_ * 10 + static_cast<std::uint64_t>(digit - '0');
    } else if (digit != '0') {
      dropped_ = true;
    }
  }

  bool zero() const { return count_ == 0; }

  // Whether the value is at least 1, which makes an out-of-range value an overflow.
  bool atLeastOne(std::int64_t extra) const { return exponent_ + extra > 0; }

  // The value with `extra` added to the exponent, correctly rounded; false when it is too large
  // for a double. A value too small to be told from zero is zero.
  bool value(std::int64_t extra, double& magnitude) const {
    // The digits as a whole number times a power of ten.
    const std::int64_t exponent =
        std::clamp(exponent_ + extra, -kWrittenExponentLimit, kWrittenExponentLimit);
    const std::int64_t power = exponent - static_cast<std::int64_t>(count_);
    // The usual number, such as 123.25, is a whole number and a power of ten that are both
    // doubles exactly: one multiplication or division then rounds correctly, as the IEEE
    // operations do.
    if (count_ <= kWholeDigits && whole_ <= kLargestExactWhole && power >= -kLargestExactPower &&
        power <= kLargestExactPower) {
      const double whole = static_cast<double>(whole_);
      magnitude = power < 0 ? whole / kExactPowersOfTen[-power] : whole * kExactPowersOfTen[power];
      return true;
    }
    // Any other is written out for the library to round: the digits, a final 1 for the dropped
    // ones, and the exponent; no decimal point, which a locale could change.
    char text[kKeptDigits + 32];
    std::size_t length = std::copy(digits_, digits_ + count_, text) - text;
    if (dropped_) text[length++] = '1';
    const std::int64_t writtenPower = exponent - static_cast<std::int64_t>(length);
    text[length++] = 'e';
    const std::to_chars_result written =
        std::to_chars(text + length, text + sizeof text - 1, writtenPower);
    *written.ptr = '\0';
#if defined(__cpp_lib_to_chars)
    const std::from_chars_result result = std::from_chars(text, written.ptr, magnitude);
    if (result.ec == std::errc::result_out_of_range) {
      if (atLeastOne(extra)) return false;
      magnitude = 0.0;
    }
    return true;
#else
    // A standard library without floating-point from_chars (the browser's): the platform reads
    // the text. Too large gives infinity; too small gives zero or the nearest subnormal, as
    // from_chars does.
    magnitude = numberFromText(text);
    return !std::isinf(magnitude);
#endif
  }

 private:
  char digits_[kKeptDigits];
  std::size_t count_ = 0;
  std::uint64_t whole_ = 0;  // The first kWholeDigits digits as a whole number.
  bool dropped_ = false;
  std::int64_t exponent_ = 0;
};

}  // namespace

NumberRead readNumber(ByteReader& in, double& value, KeepAliveTimer& timer) {
  int c = in.peek();
  const bool negative = c == '-';
  if (c == '+' || c == '-') c = in.advance();

  SignificantDigits mantissa;
  bool foundMantissa = false;
  bool foundPoint = false;
  bool foundExponent = false;
  bool foundExponentDigit = false;
  bool negativeExponent = false;
  std::int64_t exponent = 0;
  while (c != ByteReader::kEnd) {
    if (!timer.count()) return NumberRead::kStopped;
    if (isDigit(c)) {
      if (foundExponent) {
        foundExponentDigit = true;
        exponent = std::min(exponent * 10 + (c - '0'), kExponentLimit);
      } else {
        foundMantissa = true;
        mantissa.add(static_cast<char>(c), foundPoint);
      }
    } else if (c == '.' && !foundPoint && !foundExponent) {
      foundPoint = true;
    } else if ((c == 'e' || c == 'E') && !foundExponent && foundMantissa) {
      foundExponent = true;
      c = in.advance();
      if (c != '+' && c != '-') continue;  // The character after the letter is looked at anew.
      negativeExponent = c == '-';
    } else {
      break;
    }
    c = in.advance();
  }
  if (!foundMantissa || (foundExponent && !foundExponentDigit)) return NumberRead::kNotANumber;

  if (mantissa.zero()) {
    value = negative ? -0.0 : 0.0;
    return NumberRead::kNumber;
  }
  double magnitude = 0.0;
  // Too large is no number, as with the stream.
  if (!mantissa.value(negativeExponent ? -exponent : exponent, magnitude)) {
    return NumberRead::kNotANumber;
  }
  value = negative ? -magnitude : magnitude;
  return NumberRead::kNumber;
}

}  // namespace Scanfill
