#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fill/scan/run_follower.h"

namespace Scanfill {

// What a follower keeps of a run to put its rows into words: for each edge of hrany, where its
// record stood in the data file, its upper endpoint and the rows it meets and lost to shortening;
// and the horizontal records, which take no part, by the row they lie on. About 80 bytes an
// edge. A follower keeps one and hands it what it is told of the run.
class RunFacts {
 public:
  struct Edge {
    std::int64_t line = 0;    // Of its record in the data file, from 1,
    std::int64_t onLine = 0;  // and which record of that line, from 1.
    bool sharesLine = false;  // Whether its line holds other records too.
    double x1 = 0;            // Its first endpoint as read, before shortening moved it.
    double y1 = 0;
    double x2 = 0;  // Its upper endpoint, which shortening leaves as it was.
    double y2 = 0;
    RowRange rows;  // The rows it meets, as shortened.
    RowRange cut;   // The rows shortening took from it.
    bool upperEndpointFirst = false;
  };

  // Forgets the run before, as a new one starts.
  void clear();
  void add(const RecordRead& record);
  void add(const EdgeHeld& edge);

  const std::vector<Edge>& edges() const { return edges_; }
  // How a sentence names edge `edge` of hrany: by the line of data.txt its record stands on,
  // "edge 3", or where that line holds more than one record, by its place there too, "edge 3.2".
  std::string edgeName(std::size_t edge) const { return "edge " + edgeNumber(edge); }
  // The same without the word: "3", "3.2".
  std::string edgeNumber(std::size_t edge) const;
  // The lines of data.txt holding a horizontal edge that lies on row y.
  std::vector<std::int64_t> horizontalsOn(std::int64_t y) const;

 private:
  std::vector<Edge> edges_;
  // Horizontal records lying on a whole row: the row and the record's line, in file order.
  std::vector<std::pair<std::int64_t, std::int64_t>> horizontals_;
  std::int64_t lastLine_ = 0;
};

}  // namespace Scanfill
