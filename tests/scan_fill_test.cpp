#include "fill/scan/scan_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/call_log.h"
#include "tests/temp_dir.h"

namespace Scanfill {
namespace {

using Calls = std::vector<std::string>;

// Runs one fill on `data` as the data file (none when it is null) and keeps what it left.
class FillRun : public testing::Test {
 protected:
  void run(const char* data, const Pen& pen = Pen(Color::Red)) {
    if (data != nullptr) dir_.write("data.txt", data);
    opened_ = scanFill(log_, pen, hrany_, log_.sleep(),
                       [this](const std::string& line) { diagnostics_.push_back(line); });
  }

  long count(const std::string& call) const {
    return std::count(log_.calls().begin(), log_.calls().end(), call);
  }

  TempDir dir_;
  CallLog log_;
  std::vector<hrana> hrany_;
  std::vector<std::string> diagnostics_;
  bool opened_ = false;
};

TEST_F(FillRun, NoDataFileLeavesTheAreaWhite) {
  run(nullptr);
  EXPECT_FALSE(opened_);
  EXPECT_EQ(log_.calls(), Calls{"clear"});
  EXPECT_EQ(log_.colors(), std::vector<Color>{Color::White});
  const std::u8string folder = std::filesystem::current_path().u8string();
  EXPECT_EQ(diagnostics_,
            Calls{"cannot open data.txt in " + std::string(folder.begin(), folder.end()) +
                  ": No such file or directory"});
}

TEST_F(FillRun, NoUsableEdgeDrawsNothing) {
  run("100 200 200 200\n");
  EXPECT_TRUE(opened_);
  EXPECT_EQ(log_.calls(), Calls{"clear"});
  EXPECT_TRUE(diagnostics_.empty());
}

// Another file than data.txt, when one is named: its edges are filled, and its lines name it.
TEST_F(FillRun, NamedFileIsReadInsteadOfDataTxt) {
  dir_.write("data.txt", "100 200 200 200\n");
  dir_.write("edges.txt", "10 2 10 0\n20 2 20 0\nx");
  const bool opened = scanFill(
      log_, Pen(Color::Red), hrany_, log_.sleep(),
      [this](const std::string& line) { diagnostics_.push_back(line); }, {}, "edges.txt");
  EXPECT_TRUE(opened);
  // Each edge loses its lower row, so the rectangle's rows are 0 and 1.
  const Calls expected = {"clear",    "line 10 0 20 0", "sleep 10",      "line 10 1 20 1",
                          "sleep 10", "line 10 1 10 0", "line 20 1 20 0"};
  EXPECT_EQ(log_.calls(), expected);
  EXPECT_EQ(diagnostics_, Calls{"edges.txt:3: reading stopped: expected a number, found \"x\""});
}

// The triangle's figures, worked out by hand: the edges shortened to (100.33, 199)-(150, 50)
// and (199.67, 199)-(150, 50); row 50 meets both at 150 exactly, one value and no span; rows
// 51 to 199 have one span each.
TEST_F(FillRun, TriangleSpansAndOutline) {
  run("100 200 150 50\n200 200 150 50\n100 200 200 200\n");
  const Calls& calls = log_.calls();
  ASSERT_EQ(calls.size(), 1u + 2 * 149 + 2);
  EXPECT_EQ(calls.front(), "clear");
  EXPECT_EQ(calls[1], "line 149 51 150 51");
  EXPECT_EQ(count("line 133 100 166 100"), 1);
  EXPECT_EQ(calls[calls.size() - 4], "line 100 199 199 199");
  EXPECT_EQ(count("sleep 10"), 149);
  EXPECT_EQ(calls[calls.size() - 2], "line 100 199 150 50");
  EXPECT_EQ(calls.back(), "line 199 199 150 50");
  for (std::size_t i = 1; i + 2 < calls.size(); i += 2) {
    EXPECT_EQ(calls[i + 1], "sleep 10") << "after " << calls[i];
  }
}

TEST_F(FillRun, DrawsWithTheGivenPenAndClearsWhite) {
  const Color blue{0, 0, 255};
  run("0 3 0 0\n5 3 5 0\n", Pen(blue));
  ASSERT_GT(log_.colors().size(), 1u);
  EXPECT_EQ(log_.colors().front(), Color::White);
  EXPECT_TRUE(std::all_of(log_.colors().begin() + 1, log_.colors().end(),
                          [&](const Color& c) { return c == blue; }));
}

TEST_F(FillRun, LeavesEdgesWithFirstEndpointMovedUp) {
  run("100 200 150 50\n150 50 200 200\n");
  ASSERT_EQ(hrany_.size(), 2u);
  // Lower end first: one row up along the edge, k = -1/3.
  EXPECT_EQ(hrany_[0].y1, 199.0);
  EXPECT_NEAR(hrany_[0].x1, 100.0 + 1.0 / 3.0, 1e-12);
  EXPECT_EQ(hrany_[0].k, -50.0 / 150.0);
  // Upper end first: moved one row further up, again along its own line (k = -1/3).
  EXPECT_EQ(hrany_[1].y1, 49.0);
  EXPECT_NEAR(hrany_[1].x1, 150.0 - 1.0 / 3.0, 1e-12);
  EXPECT_EQ(hrany_[1].x2, 200.0);
  EXPECT_EQ(hrany_[1].y2, 200.0);
}

TEST_F(FillRun, SecondRunDrawsTheSamePicture) {
  run("100 200 150 50\n200 200 150 50\n");
  const Calls first = log_.calls();
  run(nullptr);  // Same file, same edge list, which the first run left shortened.
  const Calls& both = log_.calls();
  ASSERT_EQ(both.size(), 2 * first.size());
  EXPECT_TRUE(std::equal(first.begin(), first.end(), both.begin() + first.size()));
}

// Rows that meet three or four distinct values: pairs from the left, the odd one dropped.
TEST_F(FillRun, PairsIntersectionsFromTheLeft) {
  run("0 2 0 0\n5 2 5 0\n9 2 9 0\n20 3 20 2\n24 3 24 2\n30 3 30 2\n33 3 33 2\n");
  const Calls expected = {
      "clear",
      // Rows 0 and 1 meet 0, 5 and 9: one span each, 9 is dropped.
      "line 0 0 5 0",
      "sleep 10",
      "line 0 1 5 1",
      "sleep 10",
      // Row 2 meets 20, 24, 30 and 33: two spans.
      "line 20 2 24 2",
      "sleep 10",
      "line 30 2 33 2",
      "sleep 10",
      // The outline.
      "line 0 1 0 0",
      "line 5 1 5 0",
      "line 9 1 9 0",
      "line 20 2 20 2",
      "line 24 2 24 2",
      "line 30 2 30 2",
      "line 33 2 33 2",
  };
  EXPECT_EQ(log_.calls(), expected);
}

// Edges whose slope is infinite or not a number yield only NaN: no intersection, no outline.
TEST_F(FillRun, NotANumberNeverReachesARow) {
  run("0 2 0 0\n1e308 2 -1e308 0\n5 2 5 0\n1e308 1e308 -1e308 -1e308\n");
  const Calls expected = {"clear",    "line 0 0 5 0", "sleep 10",    "line 0 1 5 1",
                          "sleep 10", "line 0 1 0 0", "line 5 1 5 0"};
  EXPECT_EQ(log_.calls(), expected);
}

// The run hands the thread back after every pause; when told to stop it draws nothing more, not
// even the outline. The first spans are the triangle's rows 51 to 53. (On a slow build the run
// may also hand the thread back while it reads, so the keep-alive counts pauses, not calls.)
TEST_F(FillRun, StopsAtOnceWhenKeepAliveSaysSo) {
  dir_.write("data.txt", "100 200 150 50\n200 200 150 50\n");
  const auto pauses = [this] {
    return std::count(log_.calls().begin(), log_.calls().end(), "sleep 10");
  };
  scanFill(log_, Pen(Color::Red), hrany_, log_.sleep(), {}, [&] { return pauses() < 3; });
  const Calls expected = {"clear",    "line 149 51 150 51", "sleep 10", "line 149 52 150 52",
                          "sleep 10", "line 149 53 151 53", "sleep 10"};
  EXPECT_EQ(log_.calls(), expected);
}

// A keep-alive that lets the run go on changes none of its calls, and it is asked after every
// pause.
TEST_F(FillRun, KeepAliveThatGoesOnChangesNoCall) {
  const char* const data = "0 2 0 0\n5 2 5 0\n9 2 9 0\n20 3 20 2\n24 3 24 2\n30 3 30 2\n";
  run(data);
  const Calls without = log_.calls();
  CallLog withKeepAlive;
  long asked = 0;
  scanFill(withKeepAlive, Pen(Color::Red), hrany_, withKeepAlive.sleep(), {},
           [&] { return ++asked, true; });
  EXPECT_EQ(withKeepAlive.calls(), without);
  EXPECT_GE(asked, std::count(without.begin(), without.end(), "sleep 10"));
}

// A run begun inside another, from the keep-alive the outer one lends its thread to, does
// nothing at all: it would otherwise empty the edges under the outer run. The outer run's calls
// and edges are those of a run alone. A debug build stops at the attempt instead.
TEST_F(FillRun, RunBegunInsideAnotherDoesNothing) {
  const char* const triangle = "100 200 150 50\n200 200 150 50\n";
  run(triangle);
  const Calls alone = log_.calls();
  const std::vector<hrana> edgesAlone = hrany_;

  CallLog outer;
  CallLog inner;
  bool tried = false;
  bool innerOpened = true;
  const auto tryInner = [&] {
    innerOpened = scanFill(inner, Pen(Color::Red), hrany_, inner.sleep());
  };
  scanFill(outer, Pen(Color::Red), hrany_, outer.sleep(), {}, [&] {
    if (!std::exchange(tried, true)) {
#ifdef NDEBUG
      tryInner();
#else
      EXPECT_DEATH(tryInner(), "inside another");
#endif
    }
    return true;
  });
  ASSERT_TRUE(tried);
#ifdef NDEBUG
  EXPECT_FALSE(innerOpened);
#endif
  EXPECT_TRUE(inner.calls().empty());
  EXPECT_EQ(outer.calls(), alone);
  ASSERT_EQ(hrany_.size(), edgesAlone.size());
  for (std::size_t i = 0; i < hrany_.size(); ++i) {
    EXPECT_EQ(hrany_[i].x1, edgesAlone[i].x1);
    EXPECT_EQ(hrany_[i].y1, edgesAlone[i].y1);
  }
}

// Truncation saturates: an intersection beyond the int range is drawn at its end.
TEST_F(FillRun, HugeCoordinatesSaturate) {
  run("-1e300 1 -1e300 0\n1e300 1 1e300 0\n");
  const Calls expected = {"clear", "line -2147483648 0 2147483647 0", "sleep 10",
                          "line -2147483648 0 -2147483648 0", "line 2147483647 0 2147483647 0"};
  EXPECT_EQ(log_.calls(), expected);
}

}  // namespace
}  // namespace Scanfill
