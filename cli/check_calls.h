#pragma once

#include <cstdint>
#include <string_view>

namespace Scanfill {

// One line of a trace read as the call it writes down (fill/scan/call_trace.h): `clear`,
// `line X1 Y1 X2 Y2` or `sleep MS`, the numbers ints in decimal, one space before each. Any
// other line is no call.
struct Call {
  enum class Kind { kClear, kLine, kSleep, kNone };

  Kind kind = Kind::kNone;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // A line's ends.
  int milliseconds = 0;                // A sleep's length.
  std::string_view text;               // The line as written, without its end.

  // A line along one row, as every span is.
  bool alongRow() const { return kind == Kind::kLine && y1 == y2; }
};

Call readCall(std::string_view line);

// The lines of a trace in memory, one after the other: each ends at a line feed, a carriage
// return before it left out (CR LF line ends read as LF), and the last may have no end.
class TraceLines {
 public:
  explicit TraceLines(std::string_view bytes) : rest_(bytes) {}

  // Moves to the next line; false once there is none.
  bool next(std::string_view& line);
  // How many lines have been read.
  std::int64_t count() const { return count_; }

 private:
  std::string_view rest_;
  std::int64_t count_ = 0;
};

// Where a call stands in a run's order, so that two traces can be walked side by side and a call
// of one met with the call of the other that stands at the same place: `clear` first, then the
// spans row by row from the top, each followed by its pause, then the outline. Computed from the
// calls alone, as they come: a line along a row is a span of that row until the first line that
// is not (a sloped or vertical one), which begins the outline; a sleep, or a line that is no
// call, stands where the call before it does.
struct CallPlace {
  enum class Part { kClear, kRows, kOutline };

  Part part = Part::kClear;
  std::int64_t row = 0;  // In the rows' part.

  friend bool operator==(const CallPlace&, const CallPlace&) = default;
  friend bool operator<(const CallPlace& a, const CallPlace& b) {
    return a.part != b.part ? a.part < b.part : a.row < b.row;
  }
};

class CallPlaces {
 public:
  // Where `call`, the next call of the trace, stands.
  CallPlace of(const Call& call);
  // Makes the last call stand at `place`, as a line that is no call stands where the call it
  // replaces would.
  void standAt(const CallPlace& place) { last_ = place; }

 private:
  CallPlace last_;
};

}  // namespace Scanfill
