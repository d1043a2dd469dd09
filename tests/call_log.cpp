#include "tests/call_log.h"

namespace Scanfill {

CallLog::CallLog()
    : trace_([this](std::string_view lines) {
        while (!lines.empty()) {
          const std::size_t end = lines.find('\n');
          calls_.emplace_back(lines.substr(0, end));
          lines.remove_prefix(end + 1);
        }
      }) {}

// Each call's line is taken from the trace at once, so that calls() is always up to date.
void CallLog::Clear(Color color) {
  trace_.Clear(color);
  trace_.Flush();
  colors_.push_back(color);
}

void CallLog::DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) {
  trace_.DrawLine(pen, x1, y1, x2, y2);
  trace_.Flush();
  colors_.push_back(pen.color);
}

Sleep CallLog::sleep() {
  return [this, sleep = trace_.sleep()](int milliseconds) {
    sleep(milliseconds);
    trace_.Flush();
  };
}

}  // namespace Scanfill
