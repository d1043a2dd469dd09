#include "fill/scan/run_follower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fill/scan/scan_fill.h"
#include "tests/call_log.h"
#include "tests/temp_dir.h"

namespace Scanfill {
namespace {

using Calls = std::vector<std::string>;

// A row's report as one line: "row Y: X [EDGES], ...; spans FROM-TO ...; dropped; cut EDGES;
// to LAST", each part only where there is something to say.
std::string rowText(const RowReport& row) {
  std::ostringstream text;
  text << "row " << row.y << ":";
  for (std::size_t i = 0; i < row.values.size(); ++i) {
    const RowValue& value = row.values[i];
    text << (i == 0 ? " " : ", ") << value.x << " [";
    for (std::size_t e = 0; e < value.edgeCount; ++e) {
      text << (e == 0 ? "" : " ") << row.edges[value.firstEdge + e];
    }
    text << "]";
  }
  if (!row.spans.empty()) {
    text << "; spans";
    for (const RowSpan& span : row.spans) {
      text << " " << span.from << "-" << span.to << "=" << span.x1 << "-" << span.x2;
    }
  }
  if (row.dropped) text << "; dropped";
  if (!row.cut.empty()) {
    text << "; cut";
    for (const std::size_t e : row.cut) text << " " << e;
  }
  if (row.lastRow != row.y) text << "; to " << row.lastRow;
  return text.str();
}

// A call log whose surface is followed: each thing the run tells its follower is put, as a line
// of its own, after the calls the run had made by then, so that the order of the two shows.
class FollowedLog : public CallLog, public RunFollower {
 public:
  RunFollower* Follower() override { return this; }

  std::vector<std::int64_t> RowsWanted() override { return wanted; }
  void RecordRead(const Scanfill::RecordRead& r) override { records.push_back(r); }
  void EdgeShortened(const EdgeHeld& edge) override {
    std::ostringstream text;
    // NaN prints with a sign on some systems: it is written the same everywhere.
    const auto number = [](double v) {
      std::ostringstream out;
      if (std::isnan(v))
        out << "nan";
      else
        out << v;
      return out.str();
    };
    text << "edge " << edge.edge << ": " << number(edge.shortened.x1) << " "
         << number(edge.shortened.y1) << " rows " << edge.rows.first << "-" << edge.rows.last;
    if (!edge.cut.empty()) text << " cut " << edge.cut.first << "-" << edge.cut.last;
    tell(text.str());
  }
  void RowMet(const RowReport& row) override {
    rows[row.y] = rowText(row);
    tell(rowText(row));
  }
  void SpanDrawn(std::int64_t y, int x1, int x2) override {
    tell("span " + std::to_string(y) + " " + std::to_string(x1) + " " + std::to_string(x2));
  }
  void OutlineLineDrawn(std::size_t edge, int, int, int, int) override {
    tell("outline edge " + std::to_string(edge));
  }
  void OutlineDrawn(std::size_t lines) override { tell("outline of " + std::to_string(lines)); }

  // The calls and what the follower was told, in one sequence.
  Calls both() const {
    Calls all;
    std::size_t told = 0;
    for (std::size_t call = 0; call <= calls().size(); ++call) {
      for (; told < told_.size() && told_[told].first == call; ++told) {
        all.push_back(told_[told].second);
      }
      if (call < calls().size()) all.push_back(calls()[call]);
    }
    return all;
  }

  std::vector<std::int64_t> wanted;
  std::vector<Scanfill::RecordRead> records;
  std::map<std::int64_t, std::string> rows;  // Each row told, by its y.

 private:
  void tell(std::string line) { told_.emplace_back(calls().size(), std::move(line)); }

  // Each line told, with how many calls came before it.
  std::vector<std::pair<std::size_t, std::string>> told_;
};

class FollowedRun : public testing::Test {
 protected:
  Calls run(const char* data) {
    dir_.write("data.txt", data);
    std::vector<hrana> hrany;
    scanFill(log_, Pen(Color::Red), hrany, log_.sleep(), {}, keepAlive_);
    return log_.both();
  }

  TempDir dir_;
  FollowedLog log_;
  KeepAlive keepAlive_;
};

// A peak that shares its row with another edge (row 0: edges 0 and 1 from (4,0) meet there at the
// same value, which counts once), a value left over and dropped (row 1: 10), and a peak alone in
// its row (row 10: 22, no span, dropped). Each edge loses its bottom row to shortening, and that
// row is told though it meets no edge now (rows 2, 4 and 12). The worked values: edge 0,
// (0,4)-(4,0), k = -1, becomes (1,3)-(4,0) and meets rows 0-3 at 4 - y; edge 1, (8,4)-(4,0), k =
// 1, becomes (7,3) and meets them at 4 + y; edge 2, (10,2)-(10,0), meets rows 0-1 at 10; edge 3,
// (20,12)-(22,10), k = -1, meets rows 10-11 at 32 - y; edge 4, (24,12)-(22,10), k = 1, at 12 + y.
TEST_F(FollowedRun, TellsEachRowsValuesAndEdgesBeforeItsSpansAndEachSpanAsDrawn) {
  const Calls expected = {
      "clear",
      "edge 0: 1 3 rows 0-3 cut 4-4",
      "edge 1: 7 3 rows 0-3 cut 4-4",
      "edge 2: 10 1 rows 0-1 cut 2-2",
      "edge 3: 21 11 rows 10-11 cut 12-12",
      "edge 4: 23 11 rows 10-11 cut 12-12",
      "row 0: 4 [0 1], 10 [2]; spans 4-10=4-10",
      "line 4 0 10 0",
      "span 0 4 10",
      "sleep 10",
      "row 1: 3 [0], 5 [1], 10 [2]; spans 3-5=3-5; dropped",
      "line 3 1 5 1",
      "span 1 3 5",
      "sleep 10",
      "row 2: 2 [0], 6 [1]; spans 2-6=2-6; cut 2",
      "line 2 2 6 2",
      "span 2 2 6",
      "sleep 10",
      "row 3: 1 [0], 7 [1]; spans 1-7=1-7",
      "line 1 3 7 3",
      "span 3 1 7",
      "sleep 10",
      "row 4:; cut 0 1",
      "row 10: 22 [3 4]; dropped",
      "row 11: 21 [3], 23 [4]; spans 21-23=21-23",
      "line 21 11 23 11",
      "span 11 21 23",
      "sleep 10",
      "row 12:; cut 3 4",
      "line 1 3 4 0",
      "outline edge 0",
      "line 7 3 4 0",
      "outline edge 1",
      "line 10 1 10 0",
      "outline edge 2",
      "line 21 11 22 10",
      "outline edge 3",
      "line 23 11 22 10",
      "outline edge 4",
      "outline of 5",
  };
  EXPECT_EQ(run("0 4 4 0\n8 4 4 0\n10 2 10 0\n20 12 22 10\n24 12 22 10\n"), expected);
}

// Of a stretch of rows where every edge crossing meets one point, only its first row is told,
// with the last row it stands for: edges 0 and 1 from (3,0) and (7,0) meet rows 0-2 at 3 + y and
// 7 - y, so at 5 on row 2 alone; from row 4, edge 2, (20,8)-(20,4), meets rows 4-7 at 20, and so
// does edge 3, (21,1e20)-(20,4), whose slope of about 1e-20 moves it from 20 only far below
// (k * y - k * 1e20 rounds to -1 there, 21 - 1 = 20). Row 8, where edge 2 lost its lower end,
// ends the stretch and is told with edge 3 alone. Edge 4, with a NaN coordinate, meets no row and
// has no line in the outline; edge 3's y1 of 1e20, and edge 4's of 1e308, are too large
// to move (y1 - 1 rounds back to y1), so they lose no row.
TEST_F(FollowedRun, TellsAStretchOnceAndTheOutlineEdgeByEdge) {
  const Calls expected = {
      "clear",
      "edge 0: 5 2 rows 0-2 cut 3-3",
      "edge 1: 5 2 rows 0-2 cut 3-3",
      "edge 2: 20 7 rows 4-7 cut 8-8",
      "edge 3: 21 1e+20 rows 4-2147483647",
      "edge 4: nan 1e+308 rows 0--1",
      "row 0: 3 [0], 7 [1]; spans 3-7=3-7",
      "line 3 0 7 0",
      "span 0 3 7",
      "sleep 10",
      "row 1: 4 [0], 6 [1]; spans 4-6=4-6",
      "line 4 1 6 1",
      "span 1 4 6",
      "sleep 10",
      "row 2: 5 [0 1]; dropped",
      "row 3:; cut 0 1",
      "row 4: 20 [2 3]; dropped; to 7",
      "row 8: 20 [3]; dropped; cut 2",
      "line 5 2 3 0",
      "outline edge 0",
      "line 5 2 7 0",
      "outline edge 1",
      "line 20 7 20 4",
      "outline edge 2",
      "line 21 2147483647 20 4",
      "outline edge 3",
      "outline of 4",
  };
  EXPECT_EQ(run("6 3 3 0\n4 3 7 0\n20 8 20 4\n21 1e20 20 4\n1e308 1e308 -1e308 -1e308\n"),
            expected);
}

// Edges the scan holds as one, since they lie on one line and their rows touch, are still told
// apart, each on its own rows: edges 0 and 1 are the same vertical at x = 10, rows 0-9 after
// shortening; edges 2 and 3 are the vertical at x = 20, edge 2 on rows 5-9 and edge 3 on rows
// 0-4, which shortening took row 5 from.
TEST_F(FollowedRun, TellsEveryEdgeOfALineTheScanHoldsAsOne) {
  run("10 10 10 0\n10 10 10 0\n20 10 20 5\n20 5 20 0\n");
  EXPECT_EQ(log_.rows[0], "row 0: 10 [0 1], 20 [3]; spans 10-20=10-20");
  EXPECT_EQ(log_.rows[4], "row 4: 10 [0 1], 20 [3]; spans 10-20=10-20");
  EXPECT_EQ(log_.rows[5], "row 5: 10 [0 1], 20 [2]; spans 10-20=10-20; cut 3");
  EXPECT_EQ(log_.rows[9], "row 9: 10 [0 1], 20 [2]; spans 10-20=10-20");
  EXPECT_EQ(log_.rows[10], "row 10:; cut 0 1 2");
  EXPECT_EQ(log_.rows.size(), 11u);
}

// The segments of one line, listed out of the order of their rows and overlapping, are told each
// on its own rows as the scan goes down: on x = 10, edge 0 meets rows 6-9 after shortening, edge 1
// rows 0-3, edge 2 rows 2-6; edge 3, the vertical at x = 20, rows 0-9.
TEST_F(FollowedRun, TellsTheSegmentsOfALineEachOnItsRowsWhateverTheirOrder) {
  run("10 10 10 6\n10 4 10 0\n10 7 10 2\n20 10 20 0\n");
  EXPECT_EQ(log_.rows[0], "row 0: 10 [1], 20 [3]; spans 10-20=10-20");
  EXPECT_EQ(log_.rows[2], "row 2: 10 [1 2], 20 [3]; spans 10-20=10-20");
  EXPECT_EQ(log_.rows[4], "row 4: 10 [2], 20 [3]; spans 10-20=10-20; cut 1");
  EXPECT_EQ(log_.rows[6], "row 6: 10 [0 2], 20 [3]; spans 10-20=10-20");
  EXPECT_EQ(log_.rows[7], "row 7: 10 [0], 20 [3]; spans 10-20=10-20; cut 2");
  EXPECT_EQ(log_.rows[9], "row 9: 10 [0], 20 [3]; spans 10-20=10-20");
  EXPECT_EQ(log_.rows[10], "row 10:; cut 0 3");
  EXPECT_EQ(log_.rows.size(), 11u);
}

// Each record is told as it was read: its line, its place on the line, its numbers, and its
// index in hrany, a horizontal one dropped and one stored upper endpoint first marked so.
TEST_F(FollowedRun, TellsEachRecordAsRead) {
  run("100 200 150 50\n100 200 200 200 200 200 150 50\n\n150 50 300 250\n");
  ASSERT_EQ(log_.records.size(), 4u);
  const auto fields = [](const RecordRead& r) {
    return std::vector<double>{double(r.line),
                               double(r.onLine),
                               r.x1,
                               r.y1,
                               r.x2,
                               r.y2,
                               r.edge == RecordRead::kDropped ? -1.0 : double(r.edge),
                               r.upperEndpointFirst ? 1.0 : 0.0};
  };
  EXPECT_EQ(fields(log_.records[0]), (std::vector<double>{1, 1, 100, 200, 150, 50, 0, 0}));
  EXPECT_EQ(fields(log_.records[1]), (std::vector<double>{2, 1, 100, 200, 200, 200, -1, 0}));
  EXPECT_EQ(fields(log_.records[2]), (std::vector<double>{2, 2, 200, 200, 150, 50, 1, 0}));
  EXPECT_EQ(fields(log_.records[3]), (std::vector<double>{4, 1, 150, 50, 300, 250, 2, 1}));
}

// Rows a follower asks for are told whatever crosses them, and change nothing the run draws: on
// the triangle, row 7 above the apex meets nothing, row 100 is told as ever (133.333... and
// 166.666... truncated to 133 and 166), and row 300 lies below every edge.
TEST_F(FollowedRun, TellsTheRowsAskedForAndDrawsTheSame) {
  const char* triangle = "100 200 150 50\n200 200 150 50\n100 200 200 200\n";
  run(triangle);
  FollowedLog asked;
  asked.wanted = {300, 7, 100};
  std::vector<hrana> hrany;
  scanFill(asked, Pen(Color::Red), hrany, asked.sleep());
  EXPECT_EQ(asked.calls(), log_.calls());
  EXPECT_EQ(asked.rows[7], "row 7:");
  EXPECT_EQ(asked.rows[100], "row 100: 133.333 [0], 166.667 [1]; spans 133.333-166.667=133-166");
  EXPECT_EQ(asked.rows[300], "row 300:");
  EXPECT_EQ(log_.rows.count(7), 0u);
  EXPECT_EQ(log_.rows.count(300), 0u);
}

// A run that could not open its data file, or was told to stop, never says that it is over.
TEST_F(FollowedRun, SaysNothingOfAnOutlineItNeverDrew) {
  int asked = 0;
  keepAlive_ = [&asked] { return ++asked < 2; };
  const Calls stopped = run("100 200 150 50\n200 200 150 50\n");
  ASSERT_FALSE(stopped.empty());
  EXPECT_NE(stopped.back().rfind("outline", 0), 0u) << stopped.back();

  TempDir empty;
  FollowedLog log;
  std::vector<hrana> hrany;
  EXPECT_FALSE(scanFill(log, Pen(Color::Red), hrany, log.sleep(), {}, {},
                        (empty.path() / "missing.txt").string().c_str()));
  EXPECT_EQ(log.both(), Calls{"clear"});
}

}  // namespace
}  // namespace Scanfill
