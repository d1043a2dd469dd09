#pragma once

#include <string>

#include "fill/diagnostics.h"
#include "fill/keep_alive.h"
#include "fill/scan/call_trace.h"

namespace Scanfill {

// Runs one fill of the data file `file` as button1 runs one on data.txt, but writes down its
// drawing calls and pauses instead of making them: the run's trace (fill/scan/call_trace.h) goes to
// `write`, a block of whole lines at a time, and what the run has to say about the file to
// `report`. The run stops where it is once `keepAlive` says to (as a window's run stops when it is
// closed): a caller whose output cannot be written stops it so. Returns whether the file could be
// opened and read; where there was not enough memory for the run's edges, the trace stops there,
// `report` says so, and the result is false.
bool traceRun(const std::string& file, const CallTrace::Write& write, const Diagnostics& report,
              const KeepAlive& keepAlive = {});

}  // namespace Scanfill
