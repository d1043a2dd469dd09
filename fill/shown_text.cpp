#include "fill/shown_text.h"

#include <cstddef>

namespace Scanfill {
namespace {

bool isContinuation(unsigned char c) { return c >= 0x80 && c <= 0xbf; }

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 if it has none
// there. Well-formed as Unicode defines it: the second byte's range depends on the first, which
// rules out overlong forms, surrogates and values beyond U+10FFFF.
std::size_t sequenceLength(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(0);
  if (first < 0x80) return 1;
  std::size_t length = 0;
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xbf;
  if (first >= 0xc2 && first <= 0xdf) {
    length = 2;
  } else if (first >= 0xe0 && first <= 0xef) {
    length = 3;
    if (first == 0xe0) secondLow = 0xa0;   // Below it, overlong forms.
    if (first == 0xed) secondHigh = 0x9f;  // Above it, the surrogates U+D800 to U+DFFF.
  } else if (first >= 0xf0 && first <= 0xf4) {
    length = 4;
    if (first == 0xf0) secondLow = 0x90;   // Below it, overlong forms.
    if (first == 0xf4) secondHigh = 0x8f;  // Above it, values beyond U+10FFFF.
  } else {
    return 0;  // A continuation byte, or a first byte that never starts a character.
  }
  if (text.size() < length || byte(1) < secondLow || byte(1) > secondHigh) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!isContinuation(byte(i))) return 0;
  }
  return length;
}

// The code point of a well-formed sequence of the given length.
char32_t codePoint(std::string_view sequence, std::size_t length) {
  constexpr unsigned char kLeadBits[] = {0, 0x7f, 0x1f, 0x0f, 0x07};
  char32_t value = static_cast<unsigned char>(sequence[0]) & kLeadBits[length];
  for (std::size_t i = 1; i < length; ++i) {
    value = value << 6 | (static_cast<unsigned char>(sequence[i]) & 0x3f);
  }
  return value;
}

// Characters that act on a terminal, or break up or reorder a line of Unicode text.
bool mustBeEscaped(char32_t c) {
  return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029 || c == 0x061c ||
         c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

void appendEscapedByte(std::string& line, unsigned char c) {
  constexpr char kDigits[] = "0123456789abcdef";
  line += "\\x";
  line += kDigits[c >> 4];
  line += kDigits[c & 0x0f];
}

std::string escapeForDisplay(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = sequenceLength(text);
    if (length == 0) {
      // Only the byte that cannot start a character is escaped; the next may start one.
      appendEscapedByte(shown, static_cast<unsigned char>(text[0]));
      text.remove_prefix(1);
      continue;
    }
    const std::string_view sequence = text.substr(0, length);
    if (mustBeEscaped(codePoint(sequence, length))) {
      for (const char c : sequence) appendEscapedByte(shown, static_cast<unsigned char>(c));
    } else {
      shown += sequence;
    }
    text.remove_prefix(length);
  }
  return shown;
}

}  // namespace Scanfill
