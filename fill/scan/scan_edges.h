#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fill/hrana.h"
#include "fill/keep_alive.h"

namespace Scanfill {

// Rows are ints counted from 0; the scan ends with row INT_MAX at the latest.
inline constexpr std::int64_t kLastRow = 2147483647;
static_assert(kLastRow <= INT32_MAX, "a ScanEdge holds its rows in 32 bits");

// The rows from `first` to `last`, both included; none when first > last.
struct RowRange {
  std::int64_t first = 0;
  std::int64_t last = -1;

  bool empty() const { return first > last; }
  bool contains(std::int64_t y) const { return first <= y && y <= last; }
  friend bool operator==(const RowRange&, const RowRange&) = default;
};

// The rows of the scan an edge adds a value to: those with y2 <= y <= y1, within rows 0 to
// kLastRow, none for an edge that would yield only NaN. The same for the edge as read and as
// shortening leaves it, so that what shortening took from an edge is the difference of the two.
RowRange rowsMet(const hrana& e);

// An edge as the row scan sees it: the rows it meets and what it needs to intersect them. Rows
// lie from 0 to kLastRow, so 32 bits hold them: the scan keeps a copy of every edge crossing a row,
// millions at a time, so the edge stays at 40 bytes.
struct ScanEdge {
  std::int32_t firstRow;
  std::int32_t lastRow;
  double k;
  double y1;
  double x1;
  // Which edge of hrany this is: its index there. Edges merged into one (see scanEdges) are
  // known by the first of them, in the order of their rows.
  std::size_t source;

  // Where row y meets the edge, evaluated in exactly this order. Never NaN for the rows of an
  // edge that scanEdges returns.
  double xAt(std::int64_t y) const {
    const double row = static_cast<double>(y);
    return ((k * row) - (k * y1)) + x1;
  }
};

// The edges that can meet a row, ordered by the first row they meet, from edges as shortening
// leaves them (x1 = ((k * y1) - (k * y2)) + x2) whatever their values, NaN and infinities
// included. A row y meets an edge when y2 <= y <= y1; rows before 0 and after kLastRow are
// never scanned. Left out, since they could add nothing to any row: edges that meet no row, and
// edges that would yield only NaN. Edges that meet every row at the very same x are merged into
// one, which changes no row's set of distinct intersections but spares the scan from walking
// them row by row. Counts its work on `timer` as it goes; once that says to stop, the result is
// empty.
//
// Where `merged` is given, it receives the edges of every group merged into one, so that whoever
// follows the run can be told which edges of hrany meet each row: each with the source of the
// edge it went into, ordered by that source, then by the first row it meets, then by edge.
struct MergedEdge {
  std::size_t into;  // The source of the ScanEdge it went into.
  std::size_t edge;  // Its own index in hrany.
  RowRange rows;

  friend bool operator==(const MergedEdge&, const MergedEdge&) = default;
};
std::vector<ScanEdge> scanEdges(const std::vector<hrana>& hrany, KeepAliveTimer& timer,
                                std::vector<MergedEdge>* merged = nullptr);

}  // namespace Scanfill
