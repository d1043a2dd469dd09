#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fill/keep_alive.h"
#include "fill/scan/scan_edges.h"

namespace Scanfill {

// An edge crossing the row being scanned, with where it crosses.
struct Crossing {
  double x;
  ScanEdge edge;

  friend bool operator<(const Crossing& a, const Crossing& b) { return a.x < b.x; }
};

// The rows of a scan, top down from row 0, each with the edges that cross it in ascending order
// of where they cross. Rows that could draw no span are passed over, so that the work grows with
// the edges and spans, not with the height: rows crossed by fewer than two edges, and of a
// stretch of rows where every edge crossing meets at one point, all but the first. Rows asked
// for by `wanted` are never passed over, whatever crosses them; no row after `lastRow` is
// scanned.
//
// The edges that can cross a row are kept in one list, the active edges: an edge joins it at its
// first row and leaves it after its last. Edges of a polygon without self-crossings keep their
// order from row to row, so the edges already active usually need no sorting; those joining are
// sorted on their own and merged in.
class RowScan {
 public:
  // `edges` as scanEdges returns them, ordered by their first row.
  RowScan(std::vector<ScanEdge> edges, std::int64_t lastRow, std::vector<std::int64_t> wanted,
          KeepAliveTimer& timer);

  // Moves to the next row to scan, the first one at the first call. Returns false once no row is
  // left, or the timer says to stop.
  bool next();

  std::int64_t row() const { return row_; }
  // The edges crossing the row, in ascending order of x.
  const std::vector<Crossing>& crossings() const { return active_; }
  // The last row of the stretch from row() on where every edge crossing meets at the one point
  // it meets on row(); row() itself where they do not, or fewer than two edges cross.
  std::int64_t lastRowOfStretch() const { return stretchEnd_; }

 private:
  // The first row from y on where two edges may cross, or that is wanted, or none (-1).
  std::int64_t firstRowFrom(std::int64_t y);
  // Brings the active edges to row y: those ended leave, those beginning join, in order.
  bool moveTo(std::int64_t y);
  // The row the stretch from row_ on ends at (see lastRowOfStretch).
  std::int64_t stretchEnd();

  std::vector<ScanEdge> edges_;
  std::size_t next_ = 0;    // The first edge of edges_ that has not joined yet.
  std::size_t joined_ = 0;  // How many joined at the row moved to last.
  std::vector<Crossing> active_;
  std::int64_t lastRow_;
  std::vector<std::int64_t> wanted_;  // Ascending, from the next wanted row on.
  std::size_t nextWanted_ = 0;
  KeepAliveTimer& timer_;
  bool started_ = false;
  std::int64_t row_ = -1;
  std::int64_t stretchEnd_ = -1;
};

}  // namespace Scanfill
