#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Scanfill {

// One record of the data file as it was read: where it stands, its four numbers as read, and what
// reading made of it.
struct RecordRead {
  static constexpr std::size_t kDropped = static_cast<std::size_t>(-1);

  std::int64_t line;    // The line its first number stands on, counted from 1.
  std::int64_t onLine;  // Which record of that line it is, counted from 1.
  double x1, y1, x2, y2;
  // Its index in hrany, or kDropped for a horizontal edge (y1 - y2 is 0), which takes no part in
  // the fill and has no line in the outline.
  std::size_t edge;
  // Whether it lists its upper endpoint first (y1 < y2): such an edge is kept, but meets no row.
  bool upperEndpointFirst;
};

// Receives each record as it is read; an empty sink costs nothing.
using RecordSink = std::function<void(const RecordRead& record)>;

}  // namespace Scanfill
