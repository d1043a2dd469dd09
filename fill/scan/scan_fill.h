#pragma once

#include <vector>

#include "fill/diagnostics.h"
#include "fill/hrana.h"
#include "fill/keep_alive.h"
#include "fill/read/data_file.h"
#include "fill/scan/surface.h"

namespace Scanfill {

// How long a run pauses after each span, in milliseconds: what makes the fill grow on the screen
// row by row. The texts that state it (the help, the page, the manual page) take it from here.
inline constexpr int kPauseAfterSpan = 10;

// One complete fill run: clears the surface to white, loads the edges from the data file (`file`,
// as loadEdges reads it: the window's data.txt unless another is named), fills the polygon row
// by row from row 0 down with horizontal spans drawn with `pero`, pausing kPauseAfterSpan ms after
// each span, and finally draws every loaded edge as the outline. On return hrany holds the edges as
// the run left them: each first endpoint moved one row up along its edge.
//
// The run calls `keepAlive` after every sleep and, while it works without sleeping, at least
// every KeepAliveTimer::kInterval of work. Once that returns false the run stops where it is and
// draws nothing more.
//
// Returns whether the data file was read: false when it could not be opened or read to its end
// (the run then draws nothing after the clear), and for a run that did nothing at all, having
// begun inside another.
bool scanFill(Surface& grafika, const Pen& pero, std::vector<hrana>& hrany, const Sleep& sleep,
              const Diagnostics& diagnostics = {}, const KeepAlive& keepAlive = {},
              const char* file = kDataFileName);

// The part of the run after loading: moves each edge's first endpoint one row up, fills the
// rows and draws the outline, on edges as loadEdges leaves them.
void fillEdges(Surface& grafika, const Pen& pero, std::vector<hrana>& hrany, const Sleep& sleep,
               const KeepAlive& keepAlive = {});

}  // namespace Scanfill
