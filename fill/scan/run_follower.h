#pragma once

#include <cstddef>
#include <span>

namespace Scanfill {

// Whoever follows a fill run as it goes, to show why it draws what it draws: which values each
// row meets, which spans it pairs them into, and the outline. A surface offers one
// (Surface::Follower); a run with nobody following it tells nothing and costs nothing more.
class RunFollower {
 public:
  virtual ~RunFollower() = default;

  // Row y meets the edges at `crossings`, in ascending order, as the run holds them: values that
  // are equal (edges meeting at a vertex) stand side by side and count once. (Edges on the very
  // same line meet every row at the same value, and the run holds them as one.) Their distinct
  // values are paired from the left into the row's spans; a value left over at the right end is
  // dropped. Told for each row two or more edges cross, before its spans are drawn; of a stretch
  // of rows where all those edges meet at one point, for its first row alone.
  virtual void RowMet(int y, std::span<const double> crossings) = 0;

  // The span of row y from x1 to x2 (as the line was drawn) has just been drawn; the pause after
  // it comes next.
  virtual void SpanDrawn(int y, int x1, int x2) = 0;

  // The outline has been drawn, `lines` lines (edges with a NaN coordinate have none). The run is
  // over; a run that stopped early, or could not open its data file, never says this.
  virtual void OutlineDrawn(std::size_t lines) = 0;
};

}  // namespace Scanfill
