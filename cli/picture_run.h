#pragma once

#include <optional>
#include <string>

#include "fill/diagnostics.h"
#include "platform/bitmap.h"

namespace Scanfill {

// Runs one fill of the data file `file` as button1 runs one on data.txt, without its pauses,
// and returns the picture it leaves: what pictureBox1 shows once such a run is over, pixel for
// pixel, the outline drawn. The lines go into the picture as Graphics draws them into a
// picture box's picture. What the run has to say about the file goes to `report`; `opened`
// tells whether the file could be opened and read (the picture is then left white). Where
// there was not enough memory for the run's edges, it returns no picture, since the run drew
// only a part of one, and `report` says so.
std::optional<System::Drawing::Bitmap> pictureRun(const std::string& file,
                                                  const Diagnostics& report, bool& opened);

}  // namespace Scanfill
