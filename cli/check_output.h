#pragma once

#include <string_view>

#include "cli/check_picture.h"
#include "cli/check_report.h"
#include "platform/bitmap.h"

namespace Scanfill {

// Compares their output with the expected run, whatever it holds: a PNG (known by its
// signature) pixel for pixel (checkPicture), bytes that read as a trace call for call
// (checkTrace); anything else is not compared, and the report says why (Verdict::kUnread, its
// brief "it is neither a PNG nor a trace, ..."). Where `diff` is given and their output is
// compared pixel for pixel, it receives the fill's picture with the pixels theirs differs in
// marked (differencePicture): of a picture, its own pixels; of a trace, the pixels of the lines
// it draws. The command line and the page check with this one function, so that both say the
// same of the same bytes.
CheckReport checkOutput(const ExpectedRun& run, std::string_view theirs, const DecodePixels& decode,
                        System::Drawing::Bitmap* diff);

}  // namespace Scanfill
