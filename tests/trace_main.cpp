// scanfill-trace: runs one fill in the current working directory, exactly as the program's
// button does, but records the drawing calls and pauses instead of making them, and prints
// one line per call. Problems with the data file go to standard error.
#include <iostream>
#include <vector>

#include "fill/scan_fill.h"
#include "tests/call_log.h"

int main() {
  Scanfill::CallLog log;
  std::vector<Scanfill::hrana> hrany;
  Scanfill::scanFill(
      log, Scanfill::Pen(Scanfill::Color::Red), hrany, log.sleep(),
      [](const std::string& line) { std::cerr << "scanfill-trace: " << line << '\n'; });
  for (const std::string& call : log.calls()) std::cout << call << '\n';
  return std::cout.flush() ? 0 : 1;
}
