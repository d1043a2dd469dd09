/*
 * Puts into sentences what a comparison of two traces has found. A pair of differing traces
 * becomes one short-lived Explanation, which reads the first difference from the comparison and
 * the rows, spans and edges around it from the follower, whose run must be over by then. It first
 * settles where the difference is and the brief, then picks the one case that fits the expected
 * call and theirs, and ends with the totals. The cases add their sentences to a shared list in the
 * order they are to be read.
 */
#include "cli/check_trace_words.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cli/check_text.h"
#include "fill/number_text.h"
#include "fill/scan/scan_fill.h"
#include "fill/scan/truncate.h"

namespace Scanfill {
namespace {

using What = CallSeen::What;

// Built from kPauseAfterSpan, so that the words quote the same pause as the fill makes.
const std::string kPause = "sleep " + std::to_string(kPauseAfterSpan);

std::string point(double x, double y) { return "(" + numberText(x) + ", " + numberText(y) + ")"; }

// How `got` comes from the value `v` that truncates to the expected end: rounded, or rounded up
// or down; empty where it comes from none of these.
std::string roundedHow(double v, int got) {
  // Compared as doubles, so that a value beyond the range of int is never converted to one.
  const auto is = [got](double w) { return std::isfinite(w) && w == static_cast<double>(got); };
  // The order decides the words: 167.6 against 168 is both the nearest whole number and the one
  // above, and is called the nearest; 167.33 against 168 is only "rounded up". Rounding down
  // differs from truncation below zero alone: -3.2 truncates to -3 but rounds down to -4.
  if (is(std::round(v))) return "rounded to the nearest whole number";
  if (is(std::ceil(v))) return "rounded up";
  if (is(std::floor(v))) return "rounded down";
  return {};
}

// Keeps references to the difference and the follower, so both must outlive it. Good for one
// report() only, since that moves the gathered sentences out.
class Explanation {
 public:
  Explanation(const TraceDifference& d, const CheckFollower& f)
      : d_(d), f_(f), seen_(f.call()), theirs_(readCall(d.theirs)) {
    // Where the expected trace has ended, expected_ keeps its defaults. Where theirs has ended,
    // theirs_ comes from an empty string, so d_.theirsEnded is to be tested before theirs_ is
    // relied on.
    if (!d.expectedEnded) expected_ = readCall(d.expected);
  }

  CheckReport report() {
    CheckReport report;
    report.verdict = CheckReport::Verdict::kDifferent;
    report.call = d_.call;
    if (const std::int64_t row = expectedRow(); row >= 0) {
      report.row = row;
      report.span = static_cast<std::int64_t>(seen_.spanIndex);
    } else if (!d_.theirsEnded && theirs_.alongRow()) {
      // Their line still gives a row to show, but span stays -1, as the expected call is no span
      // there.
      report.row = theirs_.y1;
    }
    report.brief = brief();
    const std::string expected = d_.expectedEnded ? "the end of the trace" : shownCall(d_.expected);
    const std::string got = d_.theirsEnded ? "the end of their trace" : shownCall(d_.theirs);
    report.lines.push_back("  expected: " + expected);
    report.lines.push_back("  got:      " + got);
    if (!d_.before.empty()) {
      report.lines.push_back("  before it, the same in both:");
      // Counts back from the differing call: at call 153 with three calls kept, they are numbered
      // 150, 151 and 152.
      std::int64_t number = d_.call - static_cast<std::int64_t>(d_.before.size());
      for (const std::string& call : d_.before) {
        report.lines.push_back("    call " + grouped(number++) + ": " + shownCall(call));
      }
    }
    // Has to run before the loop below, which empties what it gathers.
    rule();
    for (std::string& line : said_) report.lines.push_back(std::move(line));
    report.lines.push_back(inAll());
    return report;
  }

 private:
  std::string brief() const {
    std::string where = "call " + grouped(d_.call);
    // Past the end there is no such call to count among the expected ones: with 301 expected,
    // theirs goes on at call 302.
    if (!d_.expectedEnded) where += " of " + grouped(d_.expectedCalls);
    if (d_.expectedEnded) {
      return where + ": expected the end of the trace (" +
             counted(d_.expectedCalls, "call", "calls") + "), got " + shownCall(d_.theirs);
    }
    if (const std::int64_t row = expectedRow(); row >= 0) {
      where += ", row " + std::to_string(row);
    } else if (seen_.what == What::kOutline) {
      where += ", the outline";
    }
    // All calls before the first difference are alike, so a trace that ends where call 153 was due
    // holds 152.
    const std::string got =
        d_.theirsEnded ? "the end of their trace (" + counted(d_.call - 1, "call", "calls") + ")"
                       : shownCall(d_.theirs);
    return where + ": expected " + shownCall(d_.expected) + ", got " + got;
  }

  void say(std::string line) { said_.push_back(std::move(line)); }

  // The row of the expected call, a span or the pause after one, as the run said it; -1 for
  // the clear, the outline and the end.
  std::int64_t expectedRow() const {
    return seen_.what == What::kSpan || seen_.what == What::kSleep ? seen_.row : -1;
  }

  // What the fill's report says of row y, where it was told.
  void sayRow(std::int64_t y) {
    // Silent where the follower has no such row or no words for it, so callers need not test
    // first.
    if (const RowSeen* row = f_.row(y); row != nullptr && !row->words.empty()) say(row->words);
  }

  // The span the expected call draws, or the one its pause follows. Null where the follower did
  // not keep it; otherwise it points into the follower.
  const RowSpan* expectedSpan() const {
    const RowSeen* row = f_.row(seen_.row);
    if (row == nullptr || seen_.spanIndex >= row->spans.size()) return nullptr;
    return &row->spans[seen_.spanIndex];
  }

  // The order of the cases matters. The end of their trace and a line that is no call come first,
  // since the later cases rely on the kind of their call. An expected pause comes before a pause
  // of theirs, so that two pauses of different length meet in pauseExpected, and a pause among the
  // outline's lines goes to pauseAdded, not outlineLine.
  void rule() {
    if (d_.theirsEnded) {
      say("Their trace ends after " + counted(d_.call - 1, "call", "calls") +
          "; the fill's goes on to " + counted(d_.expectedCalls, "call", "calls") + ".");
    } else if (theirs_.kind == Call::Kind::kNone) {
      say(shownCall(d_.theirs) + " is no call: the lines of a trace are `clear`, " +
          "`line X1 Y1 X2 Y2` and `" + kPause + "`.");
    } else if (seen_.what == What::kClear) {
      say("A run begins with `clear`, which clears the drawing area to white.");
    } else if (theirs_.kind == Call::Kind::kClear) {
      // An expected clear was dealt with just above, so this one comes after the run's own.
      say("A run clears the drawing area once, as it begins; their trace clears it again.");
    } else if (seen_.what == What::kSleep) {
      pauseExpected();
    } else if (theirs_.kind == Call::Kind::kSleep) {
      pauseAdded();
    } else if (seen_.what == What::kOutline) {
      outlineLine();
    } else if (d_.expectedEnded) {
      afterTheEnd();
    } else if (seen_.what == What::kSpan) {
      span();
    }
    if (!d_.theirsEnded && (seen_.what == What::kSpan || seen_.what == What::kSleep)) {
      // For a line of theirs on an earlier row, span() turns to spanAdded, which gives that row's
      // words instead.
      if (!(theirs_.alongRow() && theirs_.y1 < seen_.row)) sayRow(seen_.row);
    }
    // Said whichever case applied, as the rows may first go back up long after the first
    // difference.
    if (d_.outOfOrder) {
      say("Their rows are out of order: row " + std::to_string(d_.outOfOrderRow) +
          " comes after row " + std::to_string(d_.outOfOrderAfter) +
          "; the fill scans the rows from the top down, each once.");
    }
  }

  void pauseExpected() {
    if (theirs_.kind == Call::Kind::kSleep) {
      say("The pause after each span is " + std::to_string(kPauseAfterSpan) + " ms; theirs is " +
          std::to_string(theirs_.milliseconds) + ".");
      return;
    }
    std::string span;
    // With no span to name, the sentence still reads whole with the row alone.
    if (const RowSpan* s = expectedSpan()) {
      span = " from " + std::to_string(s->x1) + " to " + std::to_string(s->x2);
    }
    say("Their trace has no `" + kPause + "` after the span of row " + std::to_string(seen_.row) +
        span + ": every span is followed by a pause of " + std::to_string(kPauseAfterSpan) +
        " ms.");
  }

  // Judges the pause by the call before it, the last one both traces share; checkTrace asks the
  // follower for that call's row when it lies along one.
  void pauseAdded() {
    const Call before = d_.before.empty() ? Call{} : readCall(d_.before.back());
    const RowSeen* row = before.alongRow() ? f_.row(before.y1) : nullptr;
    // Both ends must match a span of the fill. A line of the outline can lie along a row too, when
    // its two ends truncate to the same y, and this tells the two apart.
    const bool spanThere =
        row != nullptr && std::any_of(row->spans.begin(), row->spans.end(), [&](const RowSpan& s) {
          return s.x1 == before.x1 && s.x2 == before.x2;
        });
    if (before.kind == Call::Kind::kSleep) {
      say("Their trace pauses twice after one span: each span is followed by one pause.");
    } else if (before.alongRow() && !spanThere) {
      // Their pause makes the line before it a span, which the fill does not draw.
      say("Their pause after " + shownCall(d_.before.back()) + " makes it a span of row " +
          std::to_string(before.y1) + ", which the fill does not draw: its " +
          shownCall(d_.before.back()) + " is a line of the outline.");
      sayRow(before.y1);
    } else if (before.kind == Call::Kind::kLine && !before.alongRow()) {
      say("The outline is drawn without pauses; their trace pauses after a line of it.");
    } else {
      say("Only a span is followed by a pause; their trace pauses before drawing " +
          std::string(d_.expectedEnded ? "anything more." : shownCall(d_.expected) + "."));
    }
  }

  // Speaks as well as answers: true means the explanation is given and the caller should stop.
  // Line number 0 is taken as no such edge.
  bool horizontalDrawn() {
    if (f_.horizontalLine() == 0) return false;
    say("The horizontal edge on line " + std::to_string(f_.horizontalLine()) +
        " of data.txt is dropped as it is read: it takes no part, and the outline does not "
        "draw it.");
    return true;
  }

  // Whether their line is a span: along a row, and followed by a pause.
  bool theirsIsSpan() const {
    // Asked before any outline explanation is tried, since without the pause a line along a row
    // may belong to the outline.
    return theirs_.alongRow() && readCall(d_.theirsAfter).kind == Call::Kind::kSleep;
  }

  void outlineLine() {
    if (theirsIsSpan()) {
      spanAdded(theirs_.y1);
      return;
    }
    if (theirs_.kind != Call::Kind::kLine || horizontalDrawn()) return;
    const std::size_t edge = seen_.edge;
    const std::string name = f_.facts().edgeName(edge);
    const CheckFollower::Point moved = f_.shortenedLowerEnd(edge);
    const CheckFollower::Point read = f_.readLowerEnd(edge);
    // Only the first end may differ, the second must match. With an endpoint read as (100, 200)
    // and moved to (99.5, 199), the fill draws from 99 199 and theirs from 100 200. A NaN rules
    // the case out before anything is truncated.
    const bool unmoved = !std::isnan(read.x) && !std::isnan(read.y) &&
                         theirs_.x1 == truncateToInt(read.x) &&
                         theirs_.y1 == truncateToInt(read.y) && theirs_.x2 == expected_.x2 &&
                         theirs_.y2 == expected_.y2;
    if (unmoved) {
      say("The outline draws " + name + " from its first endpoint as shortening moved it one " +
          "row up, " + point(moved.x, moved.y) + ", which truncates toward zero to " +
          std::to_string(expected_.x1) + " " + std::to_string(expected_.y1) +
          "; theirs starts at " + std::to_string(theirs_.x1) + " " + std::to_string(theirs_.y1) +
          ", the endpoint as read, " + point(read.x, read.y) + ".");
      return;
    }
    // Taken for an added span, even without a pause, only once the explanations by an edge have
    // failed.
    if (theirs_.alongRow()) {
      spanAdded(theirs_.y1);
      return;
    }
    const RunFacts::Edge* e =
        edge < f_.facts().edges().size() ? &f_.facts().edges()[edge] : nullptr;
    std::string line = "Line " + grouped(static_cast<std::int64_t>(seen_.outlineIndex) + 1) +
                       " of the outline is " + name + ", from " + point(moved.x, moved.y);
    if (e != nullptr) line += " to " + point(e->x2, e->y2);
    say(line + ", each coordinate truncated toward zero.");
  }

  // Tries the same explanations as outlineLine, less those that need an expected edge.
  void afterTheEnd() {
    if (theirsIsSpan()) {
      spanAdded(theirs_.y1);
      return;
    }
    if (theirs_.kind != Call::Kind::kLine || horizontalDrawn()) return;
    if (theirs_.alongRow()) {
      spanAdded(theirs_.y1);
      return;
    }
    say("The fill's trace ends with the outline's last line; theirs goes on.");
  }

  void span() {
    const RowSpan* s = expectedSpan();
    if (theirs_.kind != Call::Kind::kLine || s == nullptr) return;
    const std::int64_t row = seen_.row;
    if (!theirs_.alongRow()) {
      say("Their trace draws " + shownCall(d_.theirs) + " where the fill draws the span of row " +
          std::to_string(row) + " from " + std::to_string(s->x1) + " to " + std::to_string(s->x2) +
          "; the outline comes once every row is filled.");
      return;
    }
    const std::int64_t theirRow = theirs_.y1;
    if (theirRow == row) {
      // Each end is judged by itself, so a span wrong at both gets two sentences.
      if (theirs_.x1 != s->x1) say(spanEndRule("left", s->from, s->x1, theirs_.x1));
      if (theirs_.x2 != s->x2) say(spanEndRule("right", s->to, s->x2, theirs_.x2));
      return;
    }
    // The rows run downwards, so a later row means this span was left out: with row 101 expected
    // and theirs on 103, they skipped it.
    if (theirRow > row) {
      say("Their trace draws no span from " + std::to_string(s->x1) + " to " +
          std::to_string(s->x2) + " on row " + std::to_string(row) + ": it goes on to row " +
          std::to_string(theirRow) + ".");
      return;
    }
    spanAdded(theirRow);
  }

  // Their span on a row the fill has finished, or passed over.
  void spanAdded(std::int64_t theirRow) {
    const RowSeen* theirs = f_.row(theirRow);
    // A row the follower has nothing on is treated as one without spans.
    if (theirs == nullptr || theirs->spans.empty()) {
      say("Row " + std::to_string(theirRow) + " draws no span, but their trace draws one there.");
    } else {
      say("Row " + std::to_string(theirRow) + " pairs its values into " +
          counted(static_cast<std::int64_t>(theirs->spans.size()), "span", "spans") +
          ", drawn before; their trace draws one more there.");
    }
    sayRow(theirRow);
  }

  std::string inAll() const {
    // Calls of either trace without a counterpart count as differing too. One pause left out of
    // 301 calls gives "In all, 1 of 301 calls differs (theirs has 300 calls): in 1 row."
    std::string line = "In all, " + grouped(d_.callsDiffering) + " of " +
                       counted(d_.expectedCalls, "call", "calls") +
                       (d_.callsDiffering == 1 ? " differs" : " differ");
    if (d_.theirCalls != d_.expectedCalls) {
      line += " (theirs has " + counted(d_.theirCalls, "call", "calls") + ")";
    }
    std::vector<std::string> where;
    if (d_.rowsDiffering > 0) where.push_back(counted(d_.rowsDiffering, "row", "rows"));
    if (d_.outlineDiffering > 0) {
      where.push_back(counted(d_.outlineDiffering, "line", "lines") + " of the outline");
    }
    // A difference neither in a row nor in the outline adds no place, and the sentence ends after
    // the counts.
    if (!where.empty()) line += ": in " + where[0];
    if (where.size() > 1) line += ", and in " + where[1];
    return line + ".";
  }

  const TraceDifference& d_;
  const CheckFollower& f_;
  const CallSeen& seen_;
  Call theirs_;
  Call expected_;
  std::vector<std::string> said_;
};

}  // namespace

// Expects `drawn` to be `v` truncated toward zero.
std::string spanEndRule(const char* side, double v, int drawn, int got) {
  const std::string value = numberText(v);
  // Truncation changed nothing here, so no kind of rounding could explain their end.
  if (static_cast<double>(drawn) == v) {
    return std::string("The span's ") + side + " end is the crossing " + value +
           " itself, a whole number; theirs is " + std::to_string(got) + ".";
  }
  std::string text = std::string("The span's ") + side + " end is " + value +
                     " truncated toward zero: " + std::to_string(drawn) + ", where theirs is " +
                     std::to_string(got);
  // Where no rounding of the value gives their end, as with 150 for 167.33, the sentence stops at
  // the two numbers.
  const std::string how = roundedHow(v, got);
  return text + (how.empty() ? "." : ", " + value + " " + how + ".");
}

CheckReport sameTraces(const TraceDifference& difference) {
  // The verdict, row, call and span keep their defaults, which already mean the same and no place.
  CheckReport report;
  report.brief = counted(difference.expectedCalls, "call", "calls") + ", as the fill makes them";
  return report;
}

CheckReport differentTraces(const TraceDifference& difference, const CheckFollower& follower) {
  // The Explanation lasts for this statement only; the report it returns owns its strings.
  return Explanation(difference, follower).report();
}

}  // namespace Scanfill
