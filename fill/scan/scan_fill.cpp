#include "fill/scan/scan_fill.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "fill/read/load_edges.h"
#include "fill/scan/row_report_builder.h"
#include "fill/scan/row_scan.h"
#include "fill/scan/scan_edges.h"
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

// What a run draws with, how it shares its thread, and who follows it.
struct Run {
  Run(Surface& grafika, const Pen& pero, const Sleep& sleep, KeepAliveTimer& timer)
      : grafika(grafika), pero(pero), sleep(sleep), timer(timer), follower(grafika.Follower()) {}

  Surface& grafika;
  const Pen& pero;
  const Sleep& sleep;
  KeepAliveTimer& timer;
  RunFollower* follower;
  // What the follower is told of each row; only a followed run has one.
  std::unique_ptr<RowReportBuilder> report;
};

// Draws one row from its crossings in ascending order: the distinct values paired from the
// left, a span per pair and a sleep after each. A value left over at the right end is dropped.
void fillRow(Run& run, const RowScan& rows) {
  const std::vector<Crossing>& crossings = rows.crossings();
  const int y = static_cast<int>(rows.row());
  if (run.report) run.follower->RowMet(run.report->row(rows));
  bool pending = false;  // Whether a value waits for its pair.
  double spanStart = 0.0;
  for (std::size_t i = 0; i < crossings.size(); ++i) {
    if (!run.timer.count()) return;
    const double x = crossings[i].x;
    if (i > 0 && x == crossings[i - 1].x) continue;
    pending = !pending;
    if (pending) {
      spanStart = x;
      continue;
    }
    const int x1 = truncateToInt(spanStart);
    const int x2 = truncateToInt(x);
    run.grafika.DrawLine(run.pero, x1, y, x2, y);
    if (run.follower != nullptr) run.follower->SpanDrawn(y, x1, x2);
    run.sleep(kPauseAfterSpan);
    if (!run.timer.keepAliveNow()) return;
  }
}

void drawOutline(Run& run, const std::vector<hrana>& hrany) {
  std::size_t lines = 0;
  for (std::size_t i = 0; i < hrany.size(); ++i) {
    const hrana& e = hrany[i];
    if (!run.timer.count(kOutlineLineWork)) return;
    // A NaN coordinate names no point, so that edge has no line to draw.
    if (std::isnan(e.x1) || std::isnan(e.y1) || std::isnan(e.x2) || std::isnan(e.y2)) continue;
    const int x1 = truncateToInt(e.x1);
    const int y1 = truncateToInt(e.y1);
    const int x2 = truncateToInt(e.x2);
    const int y2 = truncateToInt(e.y2);
    run.grafika.DrawLine(run.pero, x1, y1, x2, y2);
    if (run.follower != nullptr) run.follower->OutlineLineDrawn(i, x1, y1, x2, y2);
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

// Shortens the edges, scans the rows top down and draws the outline. The scan passes over rows
// that could draw no span (RowScan); a followed run is told the rows shortening changed too.
void fillLoaded(Run& run, std::vector<hrana>& hrany) {
  std::vector<std::int64_t> wanted;
  if (run.follower != nullptr) {
    run.report = std::make_unique<RowReportBuilder>(hrany.size());
    wanted = run.follower->RowsWanted();
  }
  for (hrana& e : hrany) {
    if (!run.timer.count()) return;
    const hrana asRead = e;
    shorten(e);
    if (run.report) run.report->shortened(asRead, e);
  }
  std::vector<MergedEdge> merged;
  std::vector<ScanEdge> edges = scanEdges(hrany, run.timer, run.report ? &merged : nullptr);
  if (run.timer.stopped()) return;
  if (run.report) {
    run.report->merged(std::move(merged));
    for (std::size_t i = 0; i < hrany.size(); ++i) {
      run.follower->EdgeShortened(run.report->edge(i, hrany[i]));
    }
    run.report->addCutRows(wanted);
  }
  RowScan rows(std::move(edges), run.grafika.LastRowNeeded(), std::move(wanted), run.timer);
  while (rows.next()) fillRow(run, rows);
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
  RecordSink records;
  if (RunFollower* follower = run.follower) {
    follower->RunStarted();
    records = [follower](const RecordRead& record) { follower->RecordRead(record); };
  }
  const bool opened = loadEdges(hrany, diagnostics, timer, file, records);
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
