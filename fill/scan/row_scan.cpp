#include "fill/scan/row_scan.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <utility>

#include "fill/scan/sort_in_steps.h"

namespace Scanfill {
namespace {

constexpr std::int64_t kNone = -1;

// Works out where the active edges cross row y and puts them in ascending order of x; the last
// `joining` of them have just joined. Returns false once the timer says to stop.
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

// Whether every active edge meets row y at x. Once the timer says to stop, the answer no
// longer matters.
bool allMeetAt(const std::vector<Crossing>& active, std::int64_t y, double x,
               KeepAliveTimer& timer) {
  for (const Crossing& c : active) {
    if (c.edge.xAt(y) != x) return false;
    if (!timer.count()) return false;
  }
  return true;
}

// The earlier of two rows, either of which may be none.
std::int64_t earlier(std::int64_t a, std::int64_t b) {
  if (a == kNone) return b;
  if (b == kNone) return a;
  return std::min(a, b);
}

}  // namespace

RowScan::RowScan(std::vector<ScanEdge> edges, std::int64_t lastRow,
                 std::vector<std::int64_t> wanted, KeepAliveTimer& timer)
    : edges_(std::move(edges)), lastRow_(lastRow), wanted_(std::move(wanted)), timer_(timer) {
  // Room for every edge at once, so that the list never copies all it holds in one go; only the
  // part in use takes up memory.
  active_.reserve(edges_.size());
  std::sort(wanted_.begin(), wanted_.end());
}

bool RowScan::next() {
  if (timer_.stopped() || (started_ && stretchEnd_ >= std::min(lastRow_, kLastRow))) return false;
  std::int64_t y = started_ ? stretchEnd_ + 1 : 0;
  started_ = true;
  for (;;) {
    y = firstRowFrom(y);
    if (y == kNone || y > lastRow_) return false;
    if (!moveTo(y)) return false;
    const bool wanted = nextWanted_ < wanted_.size() && wanted_[nextWanted_] == y;
    if (active_.size() >= 2 || wanted) break;
    // Fewer than two edges cross y after all: one of those counted ended just before it.
    if (y == kLastRow) return false;
    ++y;
  }
  if (!orderCrossings(active_, joined_, y, timer_)) return false;
  row_ = y;
  stretchEnd_ = stretchEnd();
  return !timer_.stopped();
}

std::int64_t RowScan::firstRowFrom(std::int64_t y) {
  for (;;) {
    std::erase_if(active_, [y](const Crossing& c) { return c.edge.lastRow < y; });
    if (!timer_.count(active_.size() + 1)) return kNone;
    while (nextWanted_ < wanted_.size() && wanted_[nextWanted_] < y) ++nextWanted_;
    if (active_.size() >= 2) return y;
    // Too few edges cross y to draw a span: on to where an edge joins, or a row is wanted.
    const std::int64_t joins =
        next_ < edges_.size() ? std::max<std::int64_t>(y, edges_[next_].firstRow) : kNone;
    const std::int64_t wanted = nextWanted_ < wanted_.size() ? wanted_[nextWanted_] : kNone;
    const std::int64_t to = earlier(joins, wanted);
    if (to == kNone || to == y) return to;
    y = to;
  }
}

bool RowScan::moveTo(std::int64_t y) {
  const std::size_t before = active_.size();
  for (; next_ < edges_.size() && edges_[next_].firstRow <= y; ++next_) {
    active_.push_back({0.0, edges_[next_]});
    if (!timer_.count()) return false;
  }
  joined_ = active_.size() - before;
  // Once every edge has joined, the active edges hold all the rows still need; the edges' own
  // list goes, which matters when a million of them cross one row.
  if (next_ == edges_.size() && edges_.capacity() > 0) {
    edges_ = std::vector<ScanEdge>();
    next_ = 0;
  }
  return true;
}

// Each edge's computed x moves monotonically with the row, since every rounding step is
// monotone; so the rows where one edge meets x form one stretch, and so do the rows where all of
// them do, which bisection finds. The stretch ends at the latest before an edge joins or leaves,
// or a row is wanted.
std::int64_t RowScan::stretchEnd() {
  const std::int64_t y = row_;
  if (active_.size() < 2 || active_.front().x != active_.back().x) return y;
  const double x = active_.front().x;
  std::int64_t limit = std::min(lastRow_, kLastRow) + 1;
  if (next_ < edges_.size()) limit = std::min<std::int64_t>(limit, edges_[next_].firstRow);
  for (const Crossing& c : active_) limit = std::min(limit, std::int64_t{c.edge.lastRow} + 1);
  for (std::size_t w = nextWanted_; w < wanted_.size(); ++w) {
    if (wanted_[w] > y) {
      limit = std::min(limit, wanted_[w]);
      break;
    }
  }
  if (y + 1 >= limit || !allMeetAt(active_, y + 1, x, timer_)) return y;
  std::int64_t low = y + 1;
  std::int64_t high = limit - 1;
  while (low < high) {
    const std::int64_t middle = low + (high - low + 1) / 2;
    if (allMeetAt(active_, middle, x, timer_)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

}  // namespace Scanfill
