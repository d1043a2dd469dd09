#include "cli/check_text.h"

#include "fill/shown_text.h"

namespace Scanfill {
namespace {

constexpr std::size_t kShownBytes = 80;

}  // namespace

std::string shownCall(std::string_view text) {
  if (text.size() <= kShownBytes) return "`" + escapeForDisplay(text) + "`";
  // Cut where a character begins, so that the cut leaves no part of one behind.
  std::size_t cut = kShownBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "`" + escapeForDisplay(text.substr(0, cut)) + "...`";
}

std::string grouped(std::int64_t number) {
  const bool negative = number < 0;
  std::string digits = std::to_string(number);
  if (negative) digits.erase(0, 1);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return negative ? "-" + digits : digits;
}

std::string counted(std::int64_t count, std::string_view one, std::string_view many) {
  return grouped(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace Scanfill
