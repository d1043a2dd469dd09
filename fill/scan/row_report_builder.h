#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "fill/hrana.h"
#include "fill/scan/row_scan.h"
#include "fill/scan/run_follower.h"
#include "fill/scan/scan_edges.h"

namespace Scanfill {

// Puts together what a followed run tells its follower: each edge as shortening leaves it, and
// each row's report, from the crossings the scan holds. Only a followed run makes one, so a run
// nobody follows pays nothing for it.
class RowReportBuilder {
 public:
  explicit RowReportBuilder(std::size_t edges) { cut_.reserve(edges); }

  // Edge after edge, in the order of hrany: the edge as read and as shortening left it.
  void shortened(const hrana& asRead, const hrana& shortened);
  // The groups of edges the scan merged into one (scanEdges), each ordered by the first row its
  // edges meet.
  void merged(std::vector<MergedEdge> merged);
  // Adds to `wanted` the rows where shortening moved an edge's lower end off, to be told too.
  void addCutRows(std::vector<std::int64_t>& wanted);

  // Edge i of hrany, `shortened`, as the follower is told it.
  EdgeHeld edge(std::size_t i, const hrana& shortened) const;
  // The row the scan stands on, as the follower is told it: good until the next call.
  RowReport row(const RowScan& rows);

 private:
  // Adds the edges of hrany that the scan edge `e` stands for on row y.
  void addEdges(const ScanEdge& e, std::int64_t y);

  // The edges of a merged group, merged_[next, end) ordered by their first row, those from
  // `next` on not yet met; `met`, those met so far whose rows may still hold the row asked for.
  // Rows are asked for in ascending order, so that each edge joins and leaves once.
  struct Group {
    std::size_t into;
    std::size_t next;
    std::size_t end;
    std::vector<std::size_t> met;
  };

  std::vector<RowRange> cut_;  // Each edge's rows lost to shortening.
  std::vector<MergedEdge> merged_;
  std::vector<Group> groups_;  // Ordered by `into`.
  // The rows edges lost their lower end on, ascending, with the edge; and the first not yet told.
  std::vector<std::pair<std::int64_t, std::size_t>> cutRows_;
  std::size_t nextCut_ = 0;
  std::vector<RowValue> values_;
  std::vector<std::size_t> edges_;
  std::vector<RowSpan> spans_;
  std::vector<std::size_t> cutHere_;
};

}  // namespace Scanfill
