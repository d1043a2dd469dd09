#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/check_calls.h"
#include "fill/scan/run_facts.h"
#include "fill/scan/run_follower.h"
#include "fill/scan/surface.h"

namespace Scanfill {

// A row of the expected run as its report told it.
struct RowSeen {
  std::int64_t y = 0;
  std::int64_t lastRow = 0;  // The last row the report stands for (RowReport::lastRow).
  std::string words;         // describeRow's sentence.
  std::vector<double> values;
  std::vector<RowSpan> spans;
  bool dropped = false;
};

// A line of the expected run's outline: edge `edge` of hrany, from x1 y1 to x2 y2 as drawn.
struct OutlineSeen {
  std::size_t edge = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// What a call of the expected run was, as the run itself said it.
struct CallSeen {
  enum class What { kNone, kClear, kSpan, kSleep, kOutline };

  What what = What::kNone;
  std::int64_t row = -1;         // A span's row, or the row of the span a sleep follows.
  std::size_t spanIndex = 0;     // Which span of its row, from 0.
  std::size_t outlineIndex = 0;  // Which line of the outline, from 0,
  std::size_t edge = 0;          // and whose.
};

// The surface and follower a check runs the expected fill on a second time, to explain a
// difference found: it asks the run for the rows it needs (RowsWanted), keeps what the run
// tells of them and of their edges, and counts the calls the run makes, one for each line of
// its trace, to say what the call at one number was. It draws nothing itself.
class CheckFollower final : public Surface, public RunFollower {
 public:
  // `rows`: the rows to be told; `call`: the call to be said (0 for none); `line`: a line to
  // look for among the horizontal records, which are dropped as they are read; `lastRow`: the
  // last row the run needs to scan, as its surface would say; `ends`: whether to keep each
  // edge's lower endpoint as read and as shortened (32 bytes an edge), which only a difference
  // in the outline needs.
  CheckFollower(std::vector<std::int64_t> rows, std::int64_t call, std::optional<Call> line,
                std::int64_t lastRow, bool ends = false);

  void Clear(Color color) override;
  void DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) override;
  RunFollower* Follower() override { return this; }
  std::int64_t LastRowNeeded() const override { return lastRow_; }
  Sleep sleep();

  std::vector<std::int64_t> RowsWanted() override { return rows_; }
  void RecordRead(const Scanfill::RecordRead& record) override;
  void EdgeShortened(const EdgeHeld& edge) override;
  void RowMet(const RowReport& row) override;
  void SpanDrawn(std::int64_t y, int x1, int x2) override;
  void OutlineLineDrawn(std::size_t edge, int x1, int y1, int x2, int y2) override;

  const RunFacts& facts() const { return facts_; }
  // The row y as told, where it was: told itself, or within a stretch told once.
  const RowSeen* row(std::int64_t y) const;
  const CallSeen& call() const { return seen_; }
  // The outline's lines that cover any of the rows asked for, in the order drawn.
  const std::vector<OutlineSeen>& outlineOnRows() const { return outlineOnRows_; }
  // An edge's lower endpoint as read, before shortening moved it.
  struct Point {
    double x = 0;
    double y = 0;
  };
  Point readLowerEnd(std::size_t edge) const;
  // Its first endpoint as shortening moved it; the upper one is as read (RunFacts::Edge).
  Point shortenedLowerEnd(std::size_t edge) const;
  // The line of data.txt holding the horizontal record asked for, whose ends truncate to the
  // line's, either way round; 0 where no such record was read.
  std::int64_t horizontalLine() const { return horizontalLine_; }
  // How many calls the run made in all.
  std::int64_t calls() const { return calls_; }

 private:
  void counted(CallSeen::What what);

  std::vector<std::int64_t> rows_;
  std::int64_t wantedCall_;
  std::optional<Call> line_;
  std::int64_t lastRow_;
  bool keepEnds_;

  RunFacts facts_;
  std::vector<RowSeen> seenRows_;
  std::vector<OutlineSeen> outlineOnRows_;
  std::vector<Point> lowerEnds_;
  std::vector<Point> shortenedEnds_;
  std::int64_t horizontalLine_ = 0;

  std::int64_t calls_ = 0;
  CallSeen seen_;
  std::int64_t rowNow_ = -1;  // The row whose spans are being drawn.
  std::size_t spansNow_ = 0;  // How many of them have been.
  std::size_t outlineLines_ = 0;
};

}  // namespace Scanfill
