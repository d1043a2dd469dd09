#include "fill/scan/call_trace.h"

#include <array>
#include <charconv>

namespace Scanfill {
namespace {

// Lines are handed on in blocks of about this many bytes: large enough that writing them costs
// little per line, small enough to stay in the cache.
constexpr std::size_t kBlock = 64 * 1024;

// The longest line: "line" and four ints, each after a space and at most 11 characters long
// ("-2147483648"), and the line end.
constexpr std::size_t kLongestLine = 4 + 4 * 12 + 1;

// Writes " VALUE" at `at`, which must have room for 12 characters; returns where it ends.
char* putInt(char* at, int value) {
  *at++ = ' ';
  return std::to_chars(at, at + 11, value).ptr;
}

}  // namespace

// Each line is made whole in a small buffer and joins the block in one piece: a trace of a
// million edges has millions of lines, and piece by piece they cost several times as much.
CallTrace::CallTrace(Write write) : write_(std::move(write)) {
  pending_.reserve(kBlock + kLongestLine);
}

void CallTrace::Clear(Color /*color*/) { add("clear\n"); }

void CallTrace::DrawLine(const Pen& /*pen*/, int x1, int y1, int x2, int y2) {
  std::array<char, kLongestLine> line{'l', 'i', 'n', 'e'};
  char* end = line.data() + 4;
  for (const int value : {x1, y1, x2, y2}) end = putInt(end, value);
  *end++ = '\n';
  add({line.data(), static_cast<std::size_t>(end - line.data())});
}

Sleep CallTrace::sleep() {
  return [this](int milliseconds) {
    std::array<char, kLongestLine> line{'s', 'l', 'e', 'e', 'p'};
    char* end = putInt(line.data() + 5, milliseconds);
    *end++ = '\n';
    add({line.data(), static_cast<std::size_t>(end - line.data())});
  };
}

void CallTrace::Flush() {
  if (pending_.empty()) return;
  write_(pending_);
  pending_.clear();
}

void CallTrace::add(std::string_view line) {
  pending_.append(line);
  if (pending_.size() >= kBlock) Flush();
}

}  // namespace Scanfill
