#pragma once

#include <string>

#include "fill/diagnostics.h"
#include "platform/bitmap.h"

namespace Scanfill {

// Runs one fill of the data file `file` as button1 runs one on data.txt, without its pauses,
// and returns the picture it leaves: what pictureBox1 shows once such a run is over, pixel for
// pixel, the outline drawn. The lines go into the picture as Graphics draws them into a
// picture box's picture. What the run has to say about the file goes to `report`; `opened`
// tells whether the file could be opened (the picture is then left white).
System::Drawing::Bitmap pictureRun(const std::string& file, const Diagnostics& report,
                                   bool& opened);

}  // namespace Scanfill
