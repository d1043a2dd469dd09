#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/check_calls.h"
#include "cli/check_report.h"

namespace Scanfill {

// Whether bytes that are not a PNG are read as a trace: they are when empty, or when their first
// line is a call (`clear`, `line X1 Y1 X2 Y2`, `sleep MS`). Anything else is neither.
bool readsAsTrace(std::string_view bytes);

// Compares `theirs`, a trace as --trace writes it (CR LF line ends read as LF, the last line's
// end optional), with the trace of the expected run, call for call. The expected trace is
// compared as the run makes it and never kept; only `theirs` is held, by the caller. Where they
// differ, the run is made once more, followed, and the first difference is said in the run's own
// terms: the call and its row, the calls before it, the rule at play in that row (from the
// fill's report of it, describeRow), and how many calls and rows differ in all.
CheckReport checkTrace(const ExpectedRun& run, std::string_view theirs);

// What comparing two traces call for call finds, before anything is explained: where they first
// part, and how much differs in all. Calls are met at their places in the run's order (the
// clear, each row's spans, the outline: CallPlace), so that a call missing or added is one call
// that differs, not every call after it.
struct TraceDifference {
  bool same = true;
  std::int64_t call = 0;  // The first call that differs, from 1.
  // The expected call there and theirs; either may be the end of its trace.
  bool expectedEnded = false;
  std::string expected;
  CallPlace expectedPlace;
  bool theirsEnded = false;
  std::string theirs;  // As written, without its line end.
  CallPlace theirPlace;
  std::string theirsAfter;  // Their call after it, if any: a pause makes a line a span.
  // The calls before it, the same in both, the last one last: three at most.
  std::vector<std::string> before;

  std::int64_t expectedCalls = 0;
  std::int64_t theirCalls = 0;
  std::int64_t callsDiffering = 0;
  std::int64_t rowsDiffering = 0;     // Rows where a span or a pause differs.
  std::int64_t outlineDiffering = 0;  // Calls of the outline that differ.
  // Where their rows first go back up: row `outOfOrderRow` after `outOfOrderAfter`.
  bool outOfOrder = false;
  std::int64_t outOfOrderAfter = 0;
  std::int64_t outOfOrderRow = 0;
};

// Walks the expected trace, handed in blocks of whole lines as the run makes them, against
// theirs, which it reads in place.
class TraceComparer {
 public:
  explicit TraceComparer(std::string_view theirs) : theirs_(theirs) {}

  void expected(std::string_view lines);
  // Once the expected trace is over: what is left of theirs differs.
  const TraceDifference& finish();

 private:
  void expectedCall(std::string_view line);
  void firstDifference(std::string_view line, const Call& call, const CallPlace& place,
                       const CallPlaces& placesBefore);
  // Meets an expected call with theirs at the same place, where there is one.
  void meet(const Call& call, const CallPlace& place);
  void differs(const CallPlace& place);
  // Reads their next call into `their_`.
  void nextOfTheirs();
  void placeTheirs();
  // Their calls from the first difference on, where it is found.
  void firstOfTheirs(std::string_view theirs);

  TraceLines theirs_;
  TraceDifference result_;
  CallPlaces expectedPlaces_;
  // Theirs as they are walked: the call waiting to be met, and where it stands.
  CallPlaces theirPlaces_;
  bool theirsLeft_ = false;
  Call their_;
  CallPlace theirPlace_;
  bool theirRowSeen_ = false;
  std::int64_t theirLastRow_ = 0;
  // The last lines found the same, in a ring.
  std::string_view recent_[3];
  std::int64_t sameCount_ = 0;
  bool rowCounted_ = false;
  std::int64_t lastRowCounted_ = 0;
};

}  // namespace Scanfill
