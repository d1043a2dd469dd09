#include "tests/call_log.h"

namespace Scanfill {

void CallLog::Clear(Color color) {
  calls_.push_back("clear");
  colors_.push_back(color);
}

void CallLog::DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) {
  calls_.push_back("line " + std::to_string(x1) + " " + std::to_string(y1) + " " +
                   std::to_string(x2) + " " + std::to_string(y2));
  colors_.push_back(pen.color);
}

Sleep CallLog::sleep() {
  return [this](int milliseconds) { calls_.push_back("sleep " + std::to_string(milliseconds)); };
}

}  // namespace Scanfill
