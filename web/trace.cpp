// The trace of one run on the data file in place, for the page to hand out as a download: the
// run a press makes, on an edge list of its own, drawing and pausing into a CallTrace, whose
// lines go to the page a block at a time as they are made. The page calls it in a copy of the
// program of its own, in a worker (site/take_away.js), never in the one that shows the form: a
// trace may take as long as its run without pauses, and neither the page nor a run under way
// waits for it.
#include <emscripten.h>

#include <cstddef>
#include <string_view>
#include <vector>

#include "fill/scan/call_trace.h"
#include "fill/scan/scan_fill.h"

// In site/take_away.js: hands on the next `size` bytes of the trace, whole lines. Returns whether
// the page wants more.
extern "C" int scanfill_trace_write(const char* lines, std::size_t size);

// Returns 1 once the whole trace has been handed on, or 0 when the page wanted no more of it, and
// the run stopped where it was. Problems with the data file are a press's to report: the trace
// has only the calls.
extern "C" EMSCRIPTEN_KEEPALIVE int scanfill_trace() {
  bool wanted = true;
  Scanfill::CallTrace trace([&wanted](std::string_view lines) {
    wanted = wanted && scanfill_trace_write(lines.data(), lines.size()) != 0;
  });
  std::vector<Scanfill::hrana> hrany;
  Scanfill::scanFill(trace, Scanfill::Pen(Scanfill::Color::Red), hrany, trace.sleep(), {},
                     [&wanted] { return wanted; });
  if (wanted) trace.Flush();
  return wanted ? 1 : 0;
}
