#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fill/hrana.h"
#include "fill/read/record_read.h"
#include "fill/scan/scan_edges.h"

namespace Scanfill {

// An edge of hrany as the run holds it once shortening has moved its first endpoint.
struct EdgeHeld {
  std::size_t edge;  // Its index in hrany.
  hrana shortened;   // hrany[edge] as the run leaves it.
  RowRange rows;     // The rows it meets now: none for an edge that takes no part.
  // The row it no longer meets, its lower end's, where shortening took one away; none else (an
  // edge stored upper endpoint first, say, or one whose y1 is too large to move).
  RowRange cut;
};

// Where a row meets one or more edges at one value.
struct RowValue {
  double x;
  // Which edges meet there: the RowReport's edges from `firstEdge` on, `edgeCount` of them.
  std::size_t firstEdge;
  std::size_t edgeCount;
};

// A span as the row pairs it: from the value `from` to the value `to`, each truncated toward
// zero into the line drawn, x1 to x2.
struct RowSpan {
  double from;
  double to;
  int x1;
  int x2;
};

// What one row of the scan meets and draws, told before its first span is drawn. Views of the
// run's memory, good during the call only.
struct RowReport {
  std::int64_t y;
  // The row's values in ascending order, each once: what the ordered set of distinct values
  // holds. Edges meeting at one value count once.
  std::span<const RowValue> values;
  // The edges of each value, by their index in hrany, ascending within a value.
  std::span<const std::size_t> edges;
  // The spans the values pair into from the left, in the order they are drawn.
  std::span<const RowSpan> spans;
  // Whether the last value is left over and dropped, the count of values being odd.
  bool dropped;
  // The edges whose lower end shortening moved off this row, by index: this row no longer meets
  // them.
  std::span<const std::size_t> cut;
  // The last row this report stands for: rows after y up to it, where every edge crossing meets
  // at the very same value, are not told again. y itself elsewhere.
  std::int64_t lastRow;
};

// Whoever follows a fill run as it goes, to show why it draws what it draws: the records read,
// the edges as shortening leaves them, what each row meets and the spans it pairs them into, and
// the outline. A surface offers one (Surface::Follower); a run with nobody following it tells
// nothing and costs nothing more.
//
// Rows are told when two or more edges cross them, when shortening moved an edge's lower end off
// them, and when the follower asks for them (RowsWanted); the others cannot draw a span. Of a
// stretch of rows where every edge crossing meets at one point, the first row alone is told.
class RunFollower {
 public:
  virtual ~RunFollower() = default;

  // A run begins: it has cleared the surface and is about to read its data file. A follower of
  // several runs forgets the one before here.
  virtual void RunStarted() {}

  // Rows to be told whatever crosses them, in any order: read once, as the scan begins.
  virtual std::vector<std::int64_t> RowsWanted() { return {}; }

  // Each record of the data file, in order, as it is read; horizontal ones too, which are
  // dropped.
  virtual void RecordRead(const Scanfill::RecordRead& /*record*/) {}

  // Each edge of hrany, in order, once shortening has moved it, before the first row is told.
  virtual void EdgeShortened(const EdgeHeld& /*edge*/) {}

  // A row met, before its spans are drawn.
  virtual void RowMet(const RowReport& /*row*/) {}

  // The span of row y from x1 to x2 (as the line was drawn) has just been drawn; the pause after
  // it comes next.
  virtual void SpanDrawn(std::int64_t /*y*/, int /*x1*/, int /*x2*/) {}

  // A line of the outline has just been drawn: edge `edge` of hrany, from x1 y1 to x2 y2.
  virtual void OutlineLineDrawn(std::size_t /*edge*/, int /*x1*/, int /*y1*/, int /*x2*/,
                                int /*y2*/) {}

  // The outline has been drawn, `lines` lines (edges with a NaN coordinate have none). The run is
  // over; a run that stopped early, or could not open its data file, never says this.
  virtual void OutlineDrawn(std::size_t /*lines*/) {}
};

}  // namespace Scanfill
