#include "fill/scan/row_report_builder.h"

#include <algorithm>
#include <utility>

#include "fill/scan/truncate.h"

namespace Scanfill {

void RowReportBuilder::shortened(const hrana& asRead, const hrana& shortened) {
  // What shortening took is the rows met as read below the last row met now: the row of the lower
  // end, or every row where the edge no longer meets any.
  const RowRange before = rowsMet(asRead);
  const RowRange after = rowsMet(shortened);
  RowRange lost;
  if (!before.empty()) {
    lost = {after.empty() ? before.first : std::max(before.first, after.last + 1), before.last};
  }
  cut_.push_back(lost);
}

void RowReportBuilder::addCutRows(std::vector<std::int64_t>& wanted) {
  for (std::size_t i = 0; i < cut_.size(); ++i) {
    if (cut_[i].empty()) continue;
    cutRows_.emplace_back(cut_[i].last, i);
    wanted.push_back(cut_[i].last);
  }
  std::sort(cutRows_.begin(), cutRows_.end());
}

EdgeHeld RowReportBuilder::edge(std::size_t i, const hrana& shortened) const {
  return {i, shortened, rowsMet(shortened), cut_[i]};
}

void RowReportBuilder::merged(std::vector<MergedEdge> merged) {
  merged_ = std::move(merged);
  groups_.clear();
  for (std::size_t i = 0; i < merged_.size(); ++i) {
    if (groups_.empty() || groups_.back().into != merged_[i].into) {
      groups_.push_back({merged_[i].into, i, i, {}});
    }
    groups_.back().end = i + 1;
  }
}

// A group's edges are walked as the rows go down, as the scan walks the active edges: those
// whose rows have begun join it, those whose rows have ended leave. A group holding thousands
// of edges, the segments of one long line, then costs what its edges on this row cost.
void RowReportBuilder::addEdges(const ScanEdge& e, std::int64_t y) {
  const auto group =
      std::lower_bound(groups_.begin(), groups_.end(), e.source,
                       [](const Group& g, std::size_t source) { return g.into < source; });
  if (group == groups_.end() || group->into != e.source) {
    edges_.push_back(e.source);
    return;
  }
  while (group->next < group->end && merged_[group->next].rows.first <= y) {
    group->met.push_back(group->next++);
  }
  std::size_t kept = 0;
  for (const std::size_t m : group->met) {
    if (merged_[m].rows.last < y) continue;
    group->met[kept++] = m;
    edges_.push_back(merged_[m].edge);
  }
  group->met.resize(kept);
}

RowReport RowReportBuilder::row(const RowScan& rows) {
  const std::int64_t y = rows.row();
  values_.clear();
  edges_.clear();
  spans_.clear();
  cutHere_.clear();
  for (const Crossing& c : rows.crossings()) {
    if (values_.empty() || c.x != values_.back().x) values_.push_back({c.x, edges_.size(), 0});
    addEdges(c.edge, y);
    RowValue& value = values_.back();
    value.edgeCount = edges_.size() - value.firstEdge;
  }
  for (const RowValue& value : values_) {
    const auto first = edges_.begin() + static_cast<std::ptrdiff_t>(value.firstEdge);
    std::sort(first, first + static_cast<std::ptrdiff_t>(value.edgeCount));
  }
  for (std::size_t i = 0; i + 1 < values_.size(); i += 2) {
    const double from = values_[i].x;
    const double to = values_[i + 1].x;
    spans_.push_back({from, to, truncateToInt(from), truncateToInt(to)});
  }
  while (nextCut_ < cutRows_.size() && cutRows_[nextCut_].first < y) ++nextCut_;
  for (std::size_t c = nextCut_; c < cutRows_.size() && cutRows_[c].first == y; ++c) {
    cutHere_.push_back(cutRows_[c].second);
  }
  return {y, values_, edges_, spans_, values_.size() % 2 == 1, cutHere_, rows.lastRowOfStretch()};
}

}  // namespace Scanfill
