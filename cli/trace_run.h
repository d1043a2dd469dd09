#pragma once

#include <string>

#include "fill/diagnostics.h"
#include "fill/scan/call_trace.h"

namespace Scanfill {

// Runs one fill of the data file `file` as button1 runs one on data.txt, but writes down its
// drawing calls and pauses instead of making them: the run's trace (fill/scan/call_trace.h) goes to
// `write`, a block of whole lines at a time, and what the run has to say about the file to
// `report`. Returns whether the file could be opened.
bool traceRun(const std::string& file, const CallTrace::Write& write, const Diagnostics& report);

}  // namespace Scanfill
