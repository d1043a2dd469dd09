#pragma once

#include <cstdint>
#include <vector>

#include "fill/hrana.h"
#include "fill/scan/surface.h"

namespace Scanfill {

// The baseline: the fill of already loaded edges written down as directly as possible, without
// the core's row skipping and active edge list. Every row from 0 to the bottom row limit walks
// every edge and inserts its intersections into a std::set<double>. It exists to measure the
// core against and, since it reaches the same calls by a different route, to check the core.
//
// It does all a run does after loading: shortens the edges in place, draws the spans with a
// pause of 10 ms after each, then the outline. It keeps the sound behaviour the core keeps: a
// NaN intersection never enters the set, truncation saturates at the int range, the rows end
// with row 2147483647 at the latest, and an outline edge with a NaN coordinate is not drawn.
void baselineFill(Surface& grafika, const Pen& pero, std::vector<hrana>& hrany, const Sleep& sleep);

// The same, with the rows ending at `lastRow` at the latest (0 to 2147483647), as though every
// row after it lay beyond the area: the first rows of a run, to compare with a run that was
// stopped during them.
void baselineFillUpTo(Surface& grafika, const Pen& pero, std::vector<hrana>& hrany,
                      const Sleep& sleep, std::int64_t lastRow);

// A whole run by the baseline: clear to white, load the data file, then baselineFill.
void baselineScanFill(Surface& grafika, const Pen& pero, std::vector<hrana>& hrany,
                      const Sleep& sleep);

}  // namespace Scanfill
