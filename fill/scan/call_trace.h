#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "fill/scan/surface.h"

namespace Scanfill {

// A surface and a sleep that write down their calls instead of drawing and waiting: the trace
// of a run, one line per call, each ended by a line feed:
//
//   clear                 Clear, whatever the colour
//   line X1 Y1 X2 Y2      DrawLine, the four ints as passed, whatever the pen
//   sleep MS              a sleep of MS milliseconds
//
// The lines are the same wherever the fill runs, so a trace made on one system can be compared
// byte for byte with one made on another. They are gathered and handed to `write` a block of
// whole lines at a time; Flush hands on what is left, and must be called once the run is over.
class CallTrace : public Surface {
 public:
  using Write = std::function<void(std::string_view lines)>;

  explicit CallTrace(Write write);

  void Clear(Color color) override;
  void DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) override;
  // Writes "sleep MS" instead of sleeping; lives as long as this trace.
  Sleep sleep();

  // Hands every line written so far to `write`.
  void Flush();

 private:
  // Adds one whole line, its end included, to the block; hands the block on once it is full.
  void add(std::string_view line);

  Write write_;
  std::string pending_;
};

}  // namespace Scanfill
