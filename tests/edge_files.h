#pragma once

#include <ostream>

namespace Scanfill {

// Data files for measurements and cross-checks, written in the data file's own text format.
// Each is determined by its arguments alone, so every run measures the same input.

// `count` edges, each `rowsTall` rows high, strewn over the 648 x 392 drawing area, every one
// listed lower endpoint first so that all of them take part in the fill.
void writeScatteredEdges(std::ostream& out, int count, int rowsTall, unsigned seed = 1);

// A closed polygon of `count` edges approximating a circle `height` rows high whose top touches
// row 0, centred on the drawing area's middle column.
void writeCircle(std::ostream& out, int count, double height);

// `count` edges that all cross the same rows 0 to `rowsTall`, side by side: the most edges one
// row can meet.
void writeStackedEdges(std::ostream& out, int count, int rowsTall);

// A small triangle together with one edge listed upper endpoint first whose first endpoint lies
// at row 2,000,000,000: the bottom row limit of the run lands there.
void writeDeepLimit(std::ostream& out);

}  // namespace Scanfill
