/*
 * Gathers what a run reports about its records, then puts edges and rows into numbers for
 * sentences. Records come first, in file order, and each one that is not dropped takes the next
 * position in edges_. The later EdgeHeld reports find their edge by that position and fill in its
 * rows.
 */
#include "fill/scan/run_facts.h"

#include <cmath>

namespace Scanfill {

void RunFacts::clear() {
  edges_.clear();
  horizontals_.clear();
  lastLine_ = 0;
}

void RunFacts::add(const RecordRead& record) {
  const bool shares = record.onLine > 1;
  // The records before it on its line share it too.
  for (auto e = edges_.rbegin(); shares && e != edges_.rend() && e->line == record.line; ++e) {
    e->sharesLine = true;
  }
  lastLine_ = record.line;
  if (record.edge == RecordRead::kDropped) {
    // A horizontal record lies on a row when its y is a whole row of the scan.
    const double y = record.y1;
    // The range test comes before the cast and also turns NaN away; 50.5 fails the floor test.
    if (y >= 0.0 && y <= 2147483647.0 && std::floor(y) == y) {
      horizontals_.emplace_back(static_cast<std::int64_t>(y), record.line);
    }
    // Storing no Edge here keeps positions in edges_ equal to indexes in hrany.
    return;
  }
  Edge edge;
  edge.line = record.line;
  edge.onLine = record.onLine;
  edge.sharesLine = shares;
  edge.x1 = record.x1;
  edge.y1 = record.y1;
  edge.x2 = record.x2;
  edge.y2 = record.y2;
  edge.upperEndpointFirst = record.upperEndpointFirst;
  edges_.push_back(edge);
}

void RunFacts::add(const EdgeHeld& held) {
  if (held.edge >= edges_.size()) return;
  edges_[held.edge].rows = held.rows;
  edges_[held.edge].cut = held.cut;
}

std::string RunFacts::edgeNumber(std::size_t edge) const {
  if (edge >= edges_.size()) return "?";
  const Edge& e = edges_[edge];
  std::string name = std::to_string(e.line);
  if (e.sharesLine) name += "." + std::to_string(e.onLine);
  return name;
}

std::vector<std::int64_t> RunFacts::horizontalsOn(std::int64_t y) const {
  std::vector<std::int64_t> lines;
  for (const auto& [row, line] : horizontals_) {
    if (row == y) lines.push_back(line);
  }
  return lines;
}

}  // namespace Scanfill
