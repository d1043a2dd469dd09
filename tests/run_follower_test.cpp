#include "fill/scan/run_follower.h"

#include <gtest/gtest.h>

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

// A call log whose surface is followed: each thing the run tells its follower is put, as a line
// of its own, after the calls the run had made by then, so that the order of the two shows.
class FollowedLog : public CallLog, public RunFollower {
 public:
  RunFollower* Follower() override { return this; }

  void RowMet(int y, std::span<const double> crossings) override {
    std::ostringstream row;
    row << "row " << y << ":";
    for (const double x : crossings) row << ' ' << x;
    tell(row.str());
  }
  void SpanDrawn(int y, int x1, int x2) override {
    tell("span " + std::to_string(y) + " " + std::to_string(x1) + " " + std::to_string(x2));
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

// A peak that shares its row with another edge (row 0: the two edges from (4,0) meet there at
// the same value, which counts once), a value left over and dropped (row 1: 10), and a peak alone
// in its row (row 10: 22, no span). Each edge loses its bottom row, so the worked values are:
// (0,4)-(4,0) meets rows 0-3 at 4-y; (8,4)-(4,0) at 4+y; (10,2)-(10,0) rows 0-1 at 10;
// (20,12)-(22,10) rows 10-11 at 32-y; (24,12)-(22,10) at 12+y. Rows 4 to 9 meet no edge and are
// not told.
TEST_F(FollowedRun, TellsEachRowsCrossingsBeforeItsSpansAndEachSpanAsDrawn) {
  const Calls expected = {
      "clear",          "row 0: 4 4 10",    "line 4 0 10 0",    "span 0 4 10",
      "sleep 10",       "row 1: 3 5 10",    "line 3 1 5 1",     "span 1 3 5",
      "sleep 10",       "row 2: 2 6",       "line 2 2 6 2",     "span 2 2 6",
      "sleep 10",       "row 3: 1 7",       "line 1 3 7 3",     "span 3 1 7",
      "sleep 10",       "row 10: 22 22",    "row 11: 21 23",    "line 21 11 23 11",
      "span 11 21 23",  "sleep 10",         "line 1 3 4 0",     "line 7 3 4 0",
      "line 10 1 10 0", "line 21 11 22 10", "line 23 11 22 10", "outline of 5",
  };
  EXPECT_EQ(run("0 4 4 0\n8 4 4 0\n10 2 10 0\n20 12 22 10\n24 12 22 10\n"), expected);
}

// Of a stretch of rows where every edge crossing meets one point, only its first row is told:
// two edges from (3,0) and (7,0) meet rows 0-2 at 3+y and 7-y, so at 5 on row 2 alone; from row
// 4, (20,8)-(20,4) meets rows 4-7 at 20, and so does (21,1e20)-(20,4), whose slope of about
// 1e-20 moves it from 20 only far below (k * y - k * 1e20 rounds to -1 there, 21 - 1 = 20).
// An edge with a NaN coordinate has no line in the outline.
TEST_F(FollowedRun, TellsAStretchOnceAndCountsTheOutlineDrawn) {
  const Calls expected = {
      "clear",        "row 0: 3 7",   "line 3 0 7 0", "span 0 3 7",     "sleep 10",
      "row 1: 4 6",   "line 4 1 6 1", "span 1 4 6",   "sleep 10",       "row 2: 5 5",
      "row 4: 20 20", "line 5 2 3 0", "line 5 2 7 0", "line 20 7 20 4", "line 21 2147483647 20 4",
      "outline of 4",
  };
  EXPECT_EQ(run("6 3 3 0\n4 3 7 0\n20 8 20 4\n21 1e20 20 4\n1e308 1e308 -1e308 -1e308\n"),
            expected);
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
