#include "fill/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <version>

#include "fill/seams.h"

namespace Scanfill {
namespace {

// The shortest scientific form of a finite, positive value: "d.ddde+X" or "de-X".
std::string shortestScientific(double value) {
#if defined(__cpp_lib_to_chars)
  char text[32];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  return {text, written.ptr};
#else
  // A standard library without floating-point to_chars (the browser's): the platform writes it.
  return numberScientific(value);
#endif
}

}  // namespace

std::string numberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0) return "0";
  const std::string sign = value < 0 ? "-" : "";
  const std::string scientific = shortestScientific(std::abs(value));
  const std::size_t e = scientific.find('e');
  std::string digits = scientific.substr(0, e);
  if (digits.size() > 1) digits.erase(1, 1);  // The decimal point.
  // value = 0.DIGITS * 10^n.
  const int n = std::atoi(scientific.c_str() + e + 1) + 1;
  const int k = static_cast<int>(digits.size());
  if (k <= n && n <= 21) return sign + digits + std::string(n - k, '0');
  if (0 < n && n <= 21) return sign + digits.substr(0, n) + "." + digits.substr(n);
  if (-6 < n && n <= 0) return sign + "0." + std::string(-n, '0') + digits;
  const std::string exponent = (n - 1 < 0 ? "-" : "+") + std::to_string(std::abs(n - 1));
  const std::string mantissa = k == 1 ? digits : digits.substr(0, 1) + "." + digits.substr(1);
  return sign + mantissa + "e" + exponent;
}

}  // namespace Scanfill
