// scanfill-trace: runs one fill in the current working directory, exactly as the program's
// button does, but records the drawing calls and pauses instead of making them, and prints
// one line per call. Problems with the data file go to standard error.
#include <cstdio>
#include <string>
#include <vector>

#include "fill/scan_fill.h"
#include "tests/call_log.h"

namespace {

void writeLine(const std::string& line, std::FILE* out) {
  std::fwrite(line.data(), 1, line.size(), out);
  std::fputc('\n', out);
}

}  // namespace

int main() {
  Scanfill::CallLog log;
  std::vector<Scanfill::hrana> hrany;
  Scanfill::scanFill(log, Scanfill::Pen(Scanfill::Color::Red), hrany, log.sleep(),
                     [](const std::string& line) { writeLine("scanfill-trace: " + line, stderr); });
  for (const std::string& call : log.calls()) writeLine(call, stdout);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
