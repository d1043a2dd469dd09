#include "fill/read_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>
#include <version>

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

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// The digits that decide a value: 0.d1 d2 d3 ... x 10^exponent, d1 not zero. The exponent counts
// digits, so it is held in 64 bits on every system: a number in a file of a few gigabytes may
// have more than 2^31 of them.
class SignificantDigits {
 public:
  void add(char digit, bool afterPoint) {
    if (digits_.empty() && digit == '0') {
      // A zero before the first significant digit shifts it only when it comes after the point.
      if (afterPoint) --exponent_;
      return;
    }
    if (!afterPoint) ++exponent_;
    if (digits_.size() < kKeptDigits) {
      digits_ += digit;
    } else if (digit != '0') {
      dropped_ = true;
    }
  }

  bool zero() const { return digits_.empty(); }

  // Whether the value is at least 1, which makes an out-of-range value an overflow.
  bool atLeastOne(std::int64_t extra) const { return exponent_ + extra > 0; }

  // The value with `extra` added to the exponent, correctly rounded; false when it is too large
  // for a double. A value too small to be told from zero is zero.
  bool value(std::int64_t extra, double& magnitude) const {
    // The digits as a whole number with an exponent: no decimal point, which a locale could
    // change.
    const std::string kept = digits_ + (dropped_ ? "1" : "");
    const std::int64_t exponent =
        std::clamp(exponent_ + extra, -kWrittenExponentLimit, kWrittenExponentLimit);
    const std::string text =
        kept + "e" + std::to_string(exponent - static_cast<std::int64_t>(kept.size()));
#if defined(__cpp_lib_to_chars)
    const std::from_chars_result result =
        std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range) {
      if (atLeastOne(extra)) return false;
      magnitude = 0.0;
    }
    return true;
#else
    // A standard library without floating-point from_chars (the browser's): strtod, which
    // rounds correctly there and reads a text without a decimal point the same in every locale.
    // Too large gives infinity; too small gives zero or the nearest subnormal, as from_chars
    // does.
    magnitude = std::strtod(text.c_str(), nullptr);
    return !std::isinf(magnitude);
#endif
  }

 private:
  std::string digits_;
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
