#pragma once

namespace Scanfill {

// The double nearest the decimal number `text` (digits, then "e" and a signed exponent; no sign,
// no decimal point), ties to even: infinity when it is too large for a double, zero or the
// nearest subnormal when it is too small. Only a standard library without floating-point
// from_chars needs it, and the platform that has one defines it: the browser's in
// platform/web/number_from_text.cpp.
double numberFromText(const char* text);

}  // namespace Scanfill
