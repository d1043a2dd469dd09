#include "cli/trace_run.h"
#include "fill/read/data_file.h"
#include "tests/trace_of.h"

namespace Scanfill {

const bool kTracedByProgram = false;

// As cli/command_line.cpp writes a trace: the calls as they come, each diagnostic after the
// program's name, status 1 when the file could not be opened.
Traced traceOf() {
  Traced traced;
  const bool opened = traceRun(
      kDataFileName, [&traced](std::string_view lines) { traced.calls += lines; },
      [&traced](const std::string& line) { traced.errors += "scanfill: " + line + "\n"; });
  traced.status = opened ? 0 : 1;
  return traced;
}

}  // namespace Scanfill
