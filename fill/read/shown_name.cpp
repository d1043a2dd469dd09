/*
 * Tests a name byte by byte and returns it unchanged if all pass; otherwise the name is escaped
 * first and then quoted.
 */
#include "fill/read/shown_name.h"

#include <algorithm>

#include "fill/shown_text.h"

namespace Scanfill {
namespace {

// Bytes from 0x80 up match nothing here, so a name with any non-ASCII letter gets quoted.
bool readsAsAName(unsigned char c) {
  constexpr std::string_view kPunctuation = "._-+,@%=~/\\:";
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         kPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string shownName(std::string_view name) {
  // all_of is true of an empty range, so without the first test an empty name would show as
  // nothing instead of ''.
  if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return readsAsAName(static_cast<unsigned char>(c));
      })) {
    return std::string(name);
  }
  std::string quoted = "'";
  for (const char c : escapeForDisplay(name)) {
    // Leaves the enclosing quotes as the only bare ones: it's becomes 'it\x27s'.
    if (c == '\'') {
      appendEscapedByte(quoted, static_cast<unsigned char>(c));
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace Scanfill
