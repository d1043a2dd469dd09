#pragma once

#include <cstdint>
#include <vector>

#include "fill/hrana.h"
#include "fill/keep_alive.h"

namespace Scanfill {

// Rows are ints counted from 0; the scan ends with row INT_MAX at the latest.
inline constexpr std::int64_t kLastRow = 2147483647;

// An edge as the row scan sees it: the rows it meets and what it needs to intersect them.
struct ScanEdge {
  std::int64_t firstRow;
  std::int64_t lastRow;
  double k;
  double y1;
  double x1;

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
std::vector<ScanEdge> scanEdges(const std::vector<hrana>& hrany, KeepAliveTimer& timer);

}  // namespace Scanfill
