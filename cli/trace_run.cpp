#include "cli/trace_run.h"

#include <vector>

#include "fill/scan/scan_fill.h"

namespace Scanfill {

bool traceRun(const std::string& file, const CallTrace::Write& write, const Diagnostics& report) {
  CallTrace trace(write);
  std::vector<hrana> hrany;
  const bool opened =
      scanFill(trace, Pen(Color::Red), hrany, trace.sleep(), report, {}, file.c_str());
  trace.Flush();
  return opened;
}

}  // namespace Scanfill
