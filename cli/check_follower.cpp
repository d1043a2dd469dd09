/*
 * Gathers, from the callbacks of one run, what is needed to explain a difference. Clear, DrawLine
 * and the sleep callback each count one call; SpanDrawn or OutlineLineDrawn, coming right after a
 * DrawLine, then says which kind of line it was. RowMet has to come before the spans of its row,
 * as it resets the row and span counters that the later callbacks read.
 */
#include "cli/check_follower.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "fill/scan/row_words.h"
#include "fill/scan/truncate.h"

namespace Scanfill {
namespace {

// The outline's lines kept for the rows asked for, at most: a sentence names a few.
constexpr std::size_t kOutlineKept = 64;

bool covers(const std::vector<std::int64_t>& rows, std::int64_t first, std::int64_t last) {
  return std::any_of(rows.begin(), rows.end(),
                     [&](std::int64_t y) { return first <= y && y <= last; });
}

}  // namespace

CheckFollower::CheckFollower(std::vector<std::int64_t> rows, std::int64_t call,
                             std::optional<Call> line, std::int64_t lastRow, bool ends)
    : rows_(std::move(rows)), wantedCall_(call), line_(line), lastRow_(lastRow), keepEnds_(ends) {}

// Calls are numbered from 1, so a wanted call of 0 never matches. A sleep belongs to the span
// drawn last: after the third span of a row spansNow_ is 3 and the index is 2.
void CheckFollower::counted(CallSeen::What what) {
  if (++calls_ != wantedCall_) return;
  seen_ = {};
  seen_.what = what;
  if (what == CallSeen::What::kSleep) {
    seen_.row = rowNow_;
    seen_.spanIndex = spansNow_ > 0 ? spansNow_ - 1 : 0;
  }
}

void CheckFollower::Clear(Color /*color*/) { counted(CallSeen::What::kClear); }

// What a line was, a span or a line of the outline, the run says right after drawing it.
void CheckFollower::DrawLine(const Pen& /*pen*/, int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/) {
  counted(CallSeen::What::kNone);
}

// The callback holds `this`, so the follower must outlive the run that uses it.
Sleep CheckFollower::sleep() {
  return [this](int /*milliseconds*/) { counted(CallSeen::What::kSleep); };
}

void CheckFollower::RecordRead(const Scanfill::RecordRead& record) {
  facts_.add(record);
  if (record.edge != RecordRead::kDropped) {
    // Only edges that are kept add an entry, which makes the position in the list the edge's
    // index, provided that records arrive in the order of the edges.
    if (keepEnds_) lowerEnds_.push_back({record.x1, record.y1});
    return;
  }
  // The first matching record wins; later ones are not looked at.
  if (!line_ || horizontalLine_ != 0) return;
  // NaN has no integer to truncate to, so such a record cannot match.
  const double ends[4] = {record.x1, record.y1, record.x2, record.y2};
  if (std::any_of(std::begin(ends), std::end(ends), [](double v) { return std::isnan(v); })) {
    return;
  }
  const int x1 = truncateToInt(record.x1), y1 = truncateToInt(record.y1);
  const int x2 = truncateToInt(record.x2), y2 = truncateToInt(record.y2);
  const Call& l = *line_;
  if ((l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2) ||
      (l.x1 == x2 && l.y1 == y2 && l.x2 == x1 && l.y2 == y1)) {
    horizontalLine_ = record.line;
  }
}

void CheckFollower::EdgeShortened(const EdgeHeld& edge) {
  facts_.add(edge);
  if (!keepEnds_) return;
  if (shortenedEnds_.size() <= edge.edge) shortenedEnds_.resize(edge.edge + 1);
  shortenedEnds_[edge.edge] = {edge.shortened.x1, edge.shortened.y1};
}

void CheckFollower::RowMet(const RowReport& row) {
  // Set even for rows nobody asked for, since the wanted call may be a span or sleep on one of
  // them.
  rowNow_ = row.y;
  spansNow_ = 0;
  if (!covers(rows_, row.y, row.lastRow)) return;
  RowSeen seen;
  seen.y = row.y;
  seen.lastRow = row.lastRow;
  seen.words = describeRow(row, facts_);
  for (const RowValue& value : row.values) seen.values.push_back(value.x);
  seen.spans.assign(row.spans.begin(), row.spans.end());
  seen.dropped = row.dropped;
  seenRows_.push_back(std::move(seen));
}

void CheckFollower::SpanDrawn(std::int64_t y, int /*x1*/, int /*x2*/) {
  // Still kNone at the wanted number means that the line just counted is the one to name.
  if (calls_ == wantedCall_ && seen_.what == CallSeen::What::kNone) {
    seen_.what = CallSeen::What::kSpan;
    seen_.row = y;
    seen_.spanIndex = spansNow_;
  }
  ++spansNow_;
}

void CheckFollower::OutlineLineDrawn(std::size_t edge, int x1, int y1, int x2, int y2) {
  if (calls_ == wantedCall_ && seen_.what == CallSeen::What::kNone) {
    seen_.what = CallSeen::What::kOutline;
    seen_.outlineIndex = outlineLines_;
    seen_.edge = edge;
  }
  ++outlineLines_;
  if (outlineOnRows_.size() < kOutlineKept && covers(rows_, std::min(y1, y2), std::max(y1, y2))) {
    outlineOnRows_.push_back({edge, x1, y1, x2, y2});
  }
}

const RowSeen* CheckFollower::row(std::int64_t y) const {
  for (const RowSeen& seen : seenRows_) {
    if (seen.y <= y && y <= seen.lastRow) return &seen;
  }
  return nullptr;
}

// Gives 0, 0 for an edge without an entry, as when the ends were not kept.
CheckFollower::Point CheckFollower::readLowerEnd(std::size_t edge) const {
  return edge < lowerEnds_.size() ? lowerEnds_[edge] : Point{};
}

CheckFollower::Point CheckFollower::shortenedLowerEnd(std::size_t edge) const {
  return edge < shortenedEnds_.size() ? shortenedEnds_[edge] : Point{};
}

}  // namespace Scanfill
