#include "fill/scan/scan_fill.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <utility>

#include "fill/read/load_edges.h"
#include "fill/scan/scan_edges.h"
#include "fill/scan/sort_in_steps.h"
#include "fill/scan/truncate.h"

namespace Scanfill {
namespace {

// Drawing a line of the outline counts as this many steps of work between keep-alive checks: a
// surface may take tens of microseconds per line.
constexpr std::size_t kOutlineLineWork = 256;

// Moves the first endpoint one row up along the edge's own line; k stays as it was.
void shorten(hrana& e) {
  e.y1 = e.y1 - 1.0;
  e.x1 = ((e.k * e.y1) - (e.k * e.y2)) + e.x2;
}

// An edge crossing the row being scanned, with where it crosses.
struct Crossing {
  double x;
  ScanEdge edge;

  friend bool operator<(const Crossing& a, const Crossing& b) { return a.x < b.x; }
};

// Works out where the active edges cross row y and puts them in ascending order of x. Edges
// of a polygon without self-crossings keep their order from row to row, so the edges that were
// already active usually need no sorting; those joining on this row are sorted on their own
// and merged in. Returns false once the timer says to stop.
bool orderCrossings(std::vector<Crossing>& active, std::size_t joining, std::int64_t y,
                    KeepAliveTimer& timer) {
  for (Crossing& c : active) c.x = c.edge.xAt(y);
  // NaN has no order among the values; scanEdges leaves out every edge that could yield it.
  assert(std::none_of(active.begin(), active.end(),
                      [](const Crossing& c) { return std::isnan(c.x); }));
  if (!timer.count(active.size())) return false;
  const std::size_t middle = active.size() - joining;
  const auto byX = std::less<Crossing>();
  if (!std::is_sorted(active.begin(), active.begin() + static_cast<std::ptrdiff_t>(middle)) &&
      !sortInSteps(active, 0, middle, byX, timer)) {
    return false;
  }
  return sortInSteps(active, middle, active.size(), byX, timer) &&
         mergeInSteps(active, 0, middle, active.size(), byX, timer);
}

// What a run draws with, how it shares its thread, and who follows it.
struct Run {
  Run(Surface& grafika, const Pen& pero, const Sleep& sleep, KeepAliveTimer& timer)
      : grafika(grafika), pero(pero), sleep(sleep), timer(timer), follower(grafika.Follower()) {}

  Surface& grafika;
  const Pen& pero;
  const Sleep& sleep;
  KeepAliveTimer& timer;
  RunFollower* follower;
  // A row's crossings, as the follower is shown them; kept from row to row.
  std::vector<double> shown;
};

// Shows the follower, if there is one, the crossings of row y.
void showRow(Run& run, int y, const std::vector<Crossing>& active) {
  if (run.follower == nullptr) return;
  run.shown.clear();
  for (const Crossing& c : active) run.shown.push_back(c.x);
  run.follower->RowMet(y, run.shown);
}

// Draws one row from its crossings in ascending order: the distinct values paired from the
// left, a span per pair and a sleep after each. A value left over at the right end is dropped.
// Returns how many distinct values the row has (as far as it got, if told to stop).
std::size_t fillRow(Run& run, std::int64_t y, const std::vector<Crossing>& active) {
  const int row = static_cast<int>(y);
  showRow(run, row, active);
  std::size_t distinct = 0;
  double spanStart = 0.0;
  for (std::size_t i = 0; i < active.size(); ++i) {
    if (!run.timer.count()) break;
    const double x = active[i].x;
    if (i > 0 && x == active[i - 1].x) continue;
    if (distinct++ % 2 == 0) {
      spanStart = x;
    } else {
      const int x1 = truncateToInt(spanStart);
      const int x2 = truncateToInt(x);
      run.grafika.DrawLine(run.pero, x1, row, x2, row);
      if (run.follower != nullptr) run.follower->SpanDrawn(row, x1, x2);
      run.sleep(kPauseAfterSpan);
      if (!run.timer.keepAliveNow()) break;
    }
  }
  return distinct;
}

// Whether every active edge meets row y at x. Once the timer says to stop, the answer no
// longer matters.
bool allMeetAt(const std::vector<Crossing>& active, std::int64_t y, double x,
               KeepAliveTimer& timer) {
  for (std::size_t i = 0; i < active.size(); ++i) {
    if (active[i].edge.xAt(y) != x) return false;
    if (!timer.count()) return false;
  }
  return true;
}

// All active edges meet row y at the same x, so the row has no span. Returns the last row
// before `limit` up to which they all still do. Each edge's computed x moves monotonically
// with the row, since every rounding step is monotone; so the rows where one edge meets x form
// one stretch, and so do the rows where all of them do, which bisection finds.
std::int64_t lastRowAllMeetAt(const std::vector<Crossing>& active, std::int64_t y,
                              std::int64_t limit, double x, KeepAliveTimer& timer) {
  std::int64_t low = y;
  std::int64_t high = limit - 1;
  while (low < high) {
    const std::int64_t middle = low + (high - low + 1) / 2;
    if (allMeetAt(active, middle, x, timer)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

// All active edges meet row y at one point. Returns the last row of the stretch from y on in
// which they keep meeting there, which ends at the latest where an edge joins or leaves.
std::int64_t lastRowOfMeeting(const std::vector<Crossing>& active,
                              const std::vector<ScanEdge>& edges, std::size_t next, std::int64_t y,
                              KeepAliveTimer& timer) {
  const double x = active.front().x;
  std::int64_t limit = next < edges.size() ? edges[next].firstRow : kLastRow + 1;
  for (const Crossing& c : active) limit = std::min(limit, c.edge.lastRow + 1);
  if (y + 1 >= limit || !allMeetAt(active, y + 1, x, timer)) return y;
  return lastRowAllMeetAt(active, y + 1, limit, x, timer);
}

// Scans the rows top down. A span needs two distinct intersections, so the scan jumps over rows
// crossed by fewer than two edges, and over stretches where all edges crossing meet at one
// point: its work grows with the edges and spans, not with the height.
void fillRows(Run& run, std::vector<ScanEdge> edges) {
  // Room for every edge at once, so that the list never copies all it holds in one go; only
  // the part in use takes up memory.
  std::vector<Crossing> active;
  active.reserve(edges.size());
  std::size_t next = 0;
  const auto retireAbove = [&active](std::int64_t y) {
    std::erase_if(active, [y](const Crossing& c) { return c.edge.lastRow < y; });
  };
  for (std::int64_t y = 0;; ++y) {
    if (!run.timer.count(active.size() + 1)) return;
    retireAbove(y);
    if (active.size() < 2) {
      if (next == edges.size()) return;
      y = std::max(y, edges[next].firstRow);
      retireAbove(y);
    }
    const std::size_t before = active.size();
    for (; next < edges.size() && edges[next].firstRow <= y; ++next) {
      active.push_back({0.0, edges[next]});
      if (!run.timer.count()) return;
    }
    // Once every edge has joined, the crossings hold all the rows still need; the edges' own
    // list goes, which matters when a million of them cross one row.
    if (next == edges.size() && edges.capacity() > 0) {
      edges = std::vector<ScanEdge>();
      next = 0;
    }
    if (active.size() >= 2) {
      if (!orderCrossings(active, active.size() - before, y, run.timer)) return;
      const std::size_t distinct = fillRow(run, y, active);
      if (distinct == 1) y = lastRowOfMeeting(active, edges, next, y, run.timer);
      if (run.timer.stopped()) return;
    }
    if (y == kLastRow) return;
  }
}

void drawOutline(Run& run, const std::vector<hrana>& hrany) {
  std::size_t lines = 0;
  for (const hrana& e : hrany) {
    if (!run.timer.count(kOutlineLineWork)) return;
    // A NaN coordinate names no point, so that edge has no line to draw.
    if (std::isnan(e.x1) || std::isnan(e.y1) || std::isnan(e.x2) || std::isnan(e.y2)) continue;
    run.grafika.DrawLine(run.pero, truncateToInt(e.x1), truncateToInt(e.y1), truncateToInt(e.x2),
                         truncateToInt(e.y2));
    ++lines;
  }
  if (run.follower != nullptr) run.follower->OutlineDrawn(lines);
}

// Marks the run under way on this thread. A run lends its thread to its caller whenever it
// sleeps or keeps the caller alive, and whatever the caller does then must not begin another
// run: that one would empty hrany under this one. A window never lets that happen; should a
// caller try all the same, the inner run does nothing at all, and a debug build stops there.
class OnlyRun {
 public:
  OnlyRun() : first_(!running) {
    assert(first_ && "a fill run began inside another");
    running = true;
  }
  OnlyRun(const OnlyRun&) = delete;
  OnlyRun& operator=(const OnlyRun&) = delete;
  ~OnlyRun() {
    if (first_) running = false;
  }

  // Whether no other run is under way on this thread.
  bool first() const { return first_; }

 private:
  static thread_local bool running;
  bool first_;
};

thread_local bool OnlyRun::running = false;

void fillLoaded(Run& run, std::vector<hrana>& hrany) {
  for (hrana& e : hrany) {
    if (!run.timer.count()) return;
    shorten(e);
  }
  std::vector<ScanEdge> edges = scanEdges(hrany, run.timer);
  if (run.timer.stopped()) return;
  fillRows(run, std::move(edges));
  if (run.timer.stopped()) return;
  drawOutline(run, hrany);
}

}  // namespace

bool scanFill(Surface& grafika, const Pen& pero, std::vector<hrana>& hrany, const Sleep& sleep,
              const Diagnostics& diagnostics, const KeepAlive& keepAlive, const char* file) {
  const OnlyRun only;
  if (!only.first()) return false;
  KeepAliveTimer timer(keepAlive);
  Run run(grafika, pero, sleep, timer);
  grafika.Clear(Color::White);
  const bool opened = loadEdges(hrany, diagnostics, timer, file);
  if (opened && !timer.stopped()) fillLoaded(run, hrany);
  return opened;
}

void fillEdges(Surface& grafika, const Pen& pero, std::vector<hrana>& hrany, const Sleep& sleep,
               const KeepAlive& keepAlive) {
  const OnlyRun only;
  if (!only.first()) return;
  KeepAliveTimer timer(keepAlive);
  Run run(grafika, pero, sleep, timer);
  fillLoaded(run, hrany);
}

}  // namespace Scanfill
