#include "cli/trace_run.h"

#include <vector>

#include "fill/read/enough_memory.h"
#include "fill/read/load_edges.h"
#include "fill/scan/scan_fill.h"

namespace Scanfill {

bool traceRun(const std::string& file, const CallTrace::Write& write, const Diagnostics& report,
              const KeepAlive& keepAlive) {
  CallTrace trace(write);
  std::vector<hrana> hrany;
  bool opened = false;
  if (!enoughMemoryFor([&] {
        opened =
            scanFill(trace, Pen(Color::Red), hrany, trace.sleep(), report, keepAlive, file.c_str());
      })) {
    // Reading says so itself; this is the fill's own want, with every edge read. The calls
    // traced so far are handed on all the same: they are the run's, as far as it went.
    const std::size_t edges = hrany.size();
    std::vector<hrana>().swap(hrany);
    report(notEnoughMemory(file.c_str(), edges));
  }
  trace.Flush();
  return opened;
}

}  // namespace Scanfill
