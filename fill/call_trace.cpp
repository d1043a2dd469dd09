#include "fill/call_trace.h"

#include <array>
#include <charconv>

namespace Scanfill {
namespace {

// Lines are handed on in blocks of about this many bytes: large enough that writing them costs
// little per line, small enough to stay in the cache.
constexpr std::size_t kBlock = 64 * 1024;

void appendInt(std::string& text, int value) {
  std::array<char, 12> digits{};  // "-2147483648" and one to spare.
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  text.append(digits.data(), end);
}

}  // namespace

void CallTrace::Clear(Color /*color*/) {
  pending_ += "clear";
  lineEnd();
}

void CallTrace::DrawLine(const Pen& /*pen*/, int x1, int y1, int x2, int y2) {
  pending_ += "line";
  for (const int value : {x1, y1, x2, y2}) {
    pending_ += ' ';
    appendInt(pending_, value);
  }
  lineEnd();
}

Sleep CallTrace::sleep() {
  return [this](int milliseconds) {
    pending_ += "sleep ";
    appendInt(pending_, milliseconds);
    lineEnd();
  };
}

void CallTrace::Flush() {
  if (pending_.empty()) return;
  write_(pending_);
  pending_.clear();
}

void CallTrace::lineEnd() {
  pending_ += '\n';
  if (pending_.size() >= kBlock) Flush();
}

}  // namespace Scanfill
