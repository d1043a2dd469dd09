#include "cli/check_trace.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "cli/check_follower.h"
#include "cli/check_trace_words.h"
#include "fill/scan/call_trace.h"

namespace Scanfill {

bool readsAsTrace(std::string_view bytes) {
  TraceLines lines(bytes);
  std::string_view first;
  return !lines.next(first) || readCall(first).kind != Call::Kind::kNone;
}

void TraceComparer::expected(std::string_view lines) {
  while (!lines.empty()) {
    const void* found = std::memchr(lines.data(), '\n', lines.size());
    const std::size_t end =
        found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - lines.data())
                         : lines.size();
    expectedCall(lines.substr(0, end));
    lines.remove_prefix(end < lines.size() ? end + 1 : end);
  }
}

void TraceComparer::expectedCall(std::string_view line) {
  ++result_.expectedCalls;
  const Call call = readCall(line);
  if (!result_.same) {
    meet(call, expectedPlaces_.of(call));
    return;
  }
  const CallPlaces before = expectedPlaces_;
  const CallPlace place = expectedPlaces_.of(call);
  // Until the first difference both traces are alike, and theirs is read once, in step.
  std::string_view theirs;
  const bool left = theirs_.next(theirs);
  if (left && theirs == line) {
    recent_[sameCount_++ % 3] = theirs;
    return;
  }
  result_.same = false;
  result_.call = result_.expectedCalls;
  result_.expected = std::string(line);
  result_.expectedPlace = place;
  theirPlaces_ = before;
  theirsLeft_ = left;
  if (left) firstOfTheirs(theirs);
  result_.theirsEnded = !left;
  result_.theirPlace = theirPlace_;
  for (std::int64_t i = std::max<std::int64_t>(0, sameCount_ - 3); i < sameCount_; ++i) {
    result_.before.emplace_back(recent_[i % 3]);
  }
  meet(call, place);
}

const TraceDifference& TraceComparer::finish() {
  if (result_.same) {
    std::string_view theirs;
    if (!theirs_.next(theirs)) {
      result_.theirCalls = theirs_.count();
      return result_;
    }
    // Theirs goes on where the expected trace has ended.
    result_.same = false;
    result_.call = result_.expectedCalls + 1;
    result_.expectedEnded = true;
    theirPlaces_ = expectedPlaces_;
    theirsLeft_ = true;
    firstOfTheirs(theirs);
    result_.theirPlace = theirPlace_;
    for (std::int64_t i = std::max<std::int64_t>(0, sameCount_ - 3); i < sameCount_; ++i) {
      result_.before.emplace_back(recent_[i % 3]);
    }
  }
  while (theirsLeft_) {
    differs(theirPlace_);
    nextOfTheirs();
  }
  result_.theirCalls = theirs_.count();
  return result_;
}

// Calls at the same place are met in turn; a call of one trace at a place the other has passed,
// or not reached yet, has no counterpart. A line of theirs that is no call takes the place of
// the expected call it meets, as a call written wrong would.
void TraceComparer::meet(const Call& call, const CallPlace& place) {
  while (theirsLeft_ && their_.kind != Call::Kind::kNone && theirPlace_ < place) {
    differs(theirPlace_);
    nextOfTheirs();
  }
  if (theirsLeft_ && their_.kind == Call::Kind::kNone) {
    differs(place);
    theirPlaces_.standAt(place);
    nextOfTheirs();
    return;
  }
  if (theirsLeft_ && theirPlace_ == place) {
    if (their_.text != call.text) differs(place);
    nextOfTheirs();
    return;
  }
  differs(place);
}

void TraceComparer::differs(const CallPlace& place) {
  ++result_.callsDiffering;
  if (place.part == CallPlace::Part::kOutline) ++result_.outlineDiffering;
  if (place.part != CallPlace::Part::kRows) return;
  if (!rowCounted_ || place.row != lastRowCounted_) ++result_.rowsDiffering;
  rowCounted_ = true;
  lastRowCounted_ = place.row;
}

void TraceComparer::firstOfTheirs(std::string_view theirs) {
  their_ = readCall(theirs);
  placeTheirs();
  result_.theirs = std::string(theirs);
  TraceLines ahead = theirs_;
  std::string_view after;
  if (ahead.next(after)) result_.theirsAfter = std::string(after);
}

void TraceComparer::nextOfTheirs() {
  std::string_view theirs;
  theirsLeft_ = theirs_.next(theirs);
  if (!theirsLeft_) return;
  their_ = readCall(theirs);
  placeTheirs();
}

void TraceComparer::placeTheirs() {
  theirPlace_ = theirPlaces_.of(their_);
  if (!their_.alongRow() || theirPlace_.part != CallPlace::Part::kRows) return;
  if (theirRowSeen_ && theirPlace_.row < theirLastRow_ && !result_.outOfOrder) {
    result_.outOfOrder = true;
    result_.outOfOrderAfter = theirLastRow_;
    result_.outOfOrderRow = theirPlace_.row;
  }
  theirRowSeen_ = true;
  theirLastRow_ = theirPlace_.row;
}

CheckReport checkTrace(const ExpectedRun& run, std::string_view theirs) {
  TraceComparer comparer(theirs);
  {
    CallTrace trace([&comparer](std::string_view lines) { comparer.expected(lines); });
    run(trace, trace.sleep());
    trace.Flush();
  }
  const TraceDifference& difference = comparer.finish();
  if (difference.same) return sameTraces(difference);
  // The rows the difference stands on, theirs and the fill's, told by the run made again.
  std::vector<std::int64_t> rows;
  if (difference.expectedPlace.part == CallPlace::Part::kRows && !difference.expectedEnded) {
    rows.push_back(difference.expectedPlace.row);
  }
  // Their pause after a line along a row makes that line a span, of a row the fill may draw
  // none on.
  if (!difference.before.empty()) {
    if (const Call before = readCall(difference.before.back()); before.alongRow()) {
      rows.push_back(before.y1);
    }
  }
  std::optional<Call> theirCall;
  if (!difference.theirsEnded) {
    theirCall = readCall(difference.theirs);
    if (theirCall->alongRow()) rows.push_back(theirCall->y1);
    if (theirCall->kind != Call::Kind::kLine) theirCall.reset();
  }
  const bool outline =
      difference.expectedEnded || difference.expectedPlace.part == CallPlace::Part::kOutline;
  CheckFollower follower(rows, difference.call, theirCall, INT32_MAX, outline);
  run(follower, follower.sleep());
  return differentTraces(difference, follower);
}

}  // namespace Scanfill
