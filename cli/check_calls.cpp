/*
 * Turns the text of a trace into calls and places them in the drawing. TraceLines cuts the text
 * into lines, readCall parses one line, and CallPlaces remembers the last place, so it must be
 * given the calls in order.
 */
#include "cli/check_calls.h"

#include <charconv>
#include <cstring>

namespace Scanfill {
namespace {

// Reads " N" `count` times from `at`, up to the end of `line` exactly.
bool readInts(std::string_view line, std::size_t at, int* values, int count) {
  const char* p = line.data() + at;
  const char* const end = line.data() + line.size();
  for (int i = 0; i < count; ++i) {
    if (p == end || *p++ != ' ') return false;
    const auto [next, error] = std::from_chars(p, end, values[i]);
    if (error != std::errc() || next == p) return false;
    p = next;
  }
  return p == end;
}

}  // namespace

Call readCall(std::string_view line) {
  Call call;
  call.text = line;
  if (line == "clear") {
    call.kind = Call::Kind::kClear;
  } else if (line.starts_with("line")) {
    int values[4];
    // Parsing starts right after the word, at index 4; on failure the kind keeps its default and
    // only the text is set.
    if (readInts(line, 4, values, 4)) {
      call.kind = Call::Kind::kLine;
      call.x1 = values[0];
      call.y1 = values[1];
      call.x2 = values[2];
      call.y2 = values[3];
    }
  } else if (line.starts_with("sleep") && readInts(line, 5, &call.milliseconds, 1)) {
    call.kind = Call::Kind::kSleep;
  }
  return call;
}

bool TraceLines::next(std::string_view& line) {
  if (rest_.empty()) return false;
  const void* found = std::memchr(rest_.data(), '\n', rest_.size());
  const std::size_t end =
      found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - rest_.data())
                       : rest_.size();
  line = rest_.substr(0, end);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Steps over the newline too, so "a\n\nb\n" gives "a", "" and "b", with no empty line after the
  // last newline.
  rest_.remove_prefix(end < rest_.size() ? end + 1 : end);
  ++count_;
  return true;
}

CallPlace CallPlaces::of(const Call& call) {
  if (call.kind == Call::Kind::kClear) {
    // Only a clear leaves the outline; until then even a line along a row counts as outline, and a
    // sleep takes the place of the call before it.
    last_ = {};
  } else if (call.kind == Call::Kind::kLine && last_.part != CallPlace::Part::kOutline) {
    last_ = call.alongRow() ? CallPlace{CallPlace::Part::kRows, call.y1}
                            : CallPlace{CallPlace::Part::kOutline, 0};
  }
  return last_;
}

}  // namespace Scanfill
