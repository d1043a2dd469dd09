#pragma once

#include <string>
#include <vector>

#include "fill/scan/call_trace.h"

namespace Scanfill {

// A surface and a sleep that record their calls, in one sequence, instead of drawing and
// waiting: the lines of the run's trace (fill/scan/call_trace.h), without their line ends, and the
// colour of each drawing call.
class CallLog : public Surface {
 public:
  CallLog();

  void Clear(Color color) override;
  void DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) override;
  Sleep sleep();

  const std::vector<std::string>& calls() const { return calls_; }
  // Every colour the run cleared or drew with, in call order.
  const std::vector<Color>& colors() const { return colors_; }

 private:
  std::vector<std::string> calls_;
  std::vector<Color> colors_;
  CallTrace trace_;
};

}  // namespace Scanfill
