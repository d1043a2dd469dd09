// scanfill-trace: runs one fill in the current working directory, exactly as the program's
// button does, but writes down the drawing calls and pauses instead of making them, and prints
// one line per call (fill/call_trace.h). Problems with the data file go to standard error.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fill/call_trace.h"
#include "fill/scan_fill.h"

int main() {
  bool written = true;
  Scanfill::CallTrace trace([&written](std::string_view lines) {
    written = written && std::fwrite(lines.data(), 1, lines.size(), stdout) == lines.size();
  });
  std::vector<Scanfill::hrana> hrany;
  Scanfill::scanFill(trace, Scanfill::Pen(Scanfill::Color::Red), hrany, trace.sleep(),
                     [](const std::string& line) {
                       const std::string shown = "scanfill-trace: " + line + "\n";
                       std::fwrite(shown.data(), 1, shown.size(), stderr);
                     });
  trace.Flush();
  return written && std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
