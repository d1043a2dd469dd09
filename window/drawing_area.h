#pragma once

#include "platform/drawing.h"

namespace Scanfill {

// The size of pictureBox1, the drawing area, in pixels: what a run's picture holds on every
// port, and what --picture writes. The texts that state it (the help, the page, the manual page)
// take it from here.
inline constexpr System::Drawing::Size kDrawingAreaSize(648, 392);

}  // namespace Scanfill
