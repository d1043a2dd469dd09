#include "fill/scan/row_words.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fill/scan/scan_fill.h"
#include "tests/call_log.h"
#include "tests/temp_dir.h"

namespace Scanfill {
namespace {

// Follows a run and puts every row it is told into words.
class Words final : public CallLog, public RunFollower {
 public:
  RunFollower* Follower() override { return this; }
  std::vector<std::int64_t> RowsWanted() override { return wanted; }
  void RecordRead(const Scanfill::RecordRead& record) override { facts.add(record); }
  void EdgeShortened(const EdgeHeld& edge) override { facts.add(edge); }
  void RowMet(const RowReport& row) override { said[row.y] = describeRow(row, facts); }

  RunFacts facts;
  std::vector<std::int64_t> wanted;
  std::map<std::int64_t, std::string> said;
};

std::map<std::int64_t, std::string> wordsOf(const char* data,
                                            std::vector<std::int64_t> wanted = {}) {
  TempDir dir;
  dir.write("data.txt", data);
  Words words;
  words.wanted = std::move(wanted);
  std::vector<hrana> hrany;
  scanFill(words, Pen(Color::Red), hrany, words.sleep());
  return words.said;
}

// The example triangle: edges 1 and 2 from (100,200) and (200,200) up to (150,50), shortened to
// end at row 199 with k = -1/3 and 1/3, and its base on line 3, horizontal. The values are the
// doubles ((k * y) - (k * y1)) + x1 works out to, as JavaScript writes them.
TEST(RowWords, SayTheTrianglesRules) {
  const std::map<std::int64_t, std::string> said =
      wordsOf("100 200 150 50\n200 200 150 50\n100 200 200 200\n");
  EXPECT_EQ(said.at(50),
            "Row 50 meets edges 1 and 2 at 150, where both end: one value, counted once. A "
            "single value pairs with none, so the row draws nothing.");
  EXPECT_EQ(said.at(51),
            "Row 51 meets edge 1 at 149.66666666666669 and edge 2 at 150.33333333333331. The "
            "values pair from the left into the span 149 to 150 (149.66666666666669 and "
            "150.33333333333331 truncated toward zero).");
  EXPECT_EQ(said.at(199),
            "Row 199 meets edge 1 at 100.33333333333334 and edge 2 at 199.66666666666666. The "
            "values pair from the left into the span 100 to 199 (100.33333333333334 and "
            "199.66666666666666 truncated toward zero).");
  EXPECT_EQ(said.at(200),
            "Row 200 meets no edge, so it draws nothing. Edges 1 and 2 had their lower ends "
            "moved up from row 200 to 199, so this row meets neither. The horizontal edge on "
            "line 3 is dropped: it takes no part, and is not drawn.");
}

// The rectangle's top row is filled between its sides, its horizontal top dropped; its bottom
// row is left empty, both sides shortened away from it and the base dropped. Whole values need
// no truncation.
TEST(RowWords, SayWhyARectanglesBottomRowStaysEmpty) {
  const std::map<std::int64_t, std::string> said =
      wordsOf("50 200 50 50\n150 200 150 50\n50 50 150 50\n50 200 150 200\n");
  EXPECT_EQ(said.at(50),
            "Row 50 meets edge 1 at 50 and edge 2 at 150. The values pair from the left into the "
            "span 50 to 150. The horizontal edge on line 3 is dropped: it takes no part, and is "
            "not drawn.");
  EXPECT_EQ(said.at(200),
            "Row 200 meets no edge, so it draws nothing. Edges 1 and 2 had their lower ends "
            "moved up from row 200 to 199, so this row meets neither. The horizontal edge on "
            "line 4 is dropped: it takes no part, and is not drawn.");
  // A base given as two horizontal edges.
  EXPECT_EQ(wordsOf("50 200 50 50\n150 200 150 50\n50 200 100 200\n100 200 150 200\n").at(200),
            "Row 200 meets no edge, so it draws nothing. Edges 1 and 2 had their lower ends "
            "moved up from row 200 to 199, so this row meets neither. The horizontal edges on "
            "lines 3 and 4 are dropped: they take no part, and are not drawn.");
}

// A peak sharing its row with a third edge shifts the pairing; a value left over is dropped; an
// edge alone on a row asked for pairs with none. Edges 1 and 2 run from (0,4) and (8,4) up to
// (4,0); edge 3 from (10,2) up to (10,0); edges on one line of data.txt are told apart by their
// place on it.
TEST(RowWords, SayMergedValuesDroppedValuesAndLonelyOnes) {
  const std::map<std::int64_t, std::string> said =
      wordsOf("0 4 4 0\n8 4 4 0 10 2 10 0\n30 20 30 10\n", {15});
  EXPECT_EQ(said.at(0),
            "Row 0 meets edges 1 and 2.1 at 4 and edge 2.2 at 10. Edges 1 and 2.1 meet at 4, "
            "where both end: one value, counted once. So the row holds 2 values: they pair from "
            "the left into the span 4 to 10.");
  EXPECT_EQ(said.at(1),
            "Row 1 meets edge 1 at 3, edge 2.1 at 5 and edge 2.2 at 10. The row holds 3 values, "
            "an odd count: they pair from the left into the span 3 to 5, and 10 is left over at "
            "the right and dropped.");
  EXPECT_EQ(said.at(2),
            "Row 2 meets edge 1 at 2 and edge 2.1 at 6. The values pair from the left into the "
            "span 2 to 6. Edge 2.2's lower end was moved up from row 2 to 1, so this row does "
            "not meet it.");
  EXPECT_EQ(said.at(15),
            "Row 15 meets edge 3 at 30. A single value pairs with none, so the row draws "
            "nothing.");
}

// A five-pointed star about (324, 196), its points 160 from the centre and its inner corners 60,
// rounded to whole pixels, lower endpoint first. Lines 2 and 9 join a side point to its inner
// corner along row 147: horizontal. Edges 5 and 6 go down from the inner corner (324, 256) to the
// feet; edges 4 and 7 go down from the inner corners (381, 215) and (267, 215), where edges 3 and
// 8 end. The values are the doubles ((k * y) - (k * y1)) + x1 works out to, y1 shortened, as
// JavaScript writes them.
TEST(RowWords, SayAStarsCornersAndTheValueItsLowerCornerLeavesOver) {
  const std::map<std::int64_t, std::string> said = wordsOf(
      "359 147 324 36\n476 147 359 147\n381 215 476 147\n418 325 381 215\n418 325 324 256\n"
      "230 325 324 256\n230 325 267 215\n267 215 172 147\n172 147 289 147\n289 147 324 36\n");
  EXPECT_EQ(said.at(36),
            "Row 36 meets edges 1 and 10 at 324, where both end: one value, counted once. A "
            "single value pairs with none, so the row draws nothing.");
  EXPECT_EQ(said.at(147),
            "Row 147 meets edge 8 at 172.00000000000003 and edge 3 at 476. The values pair from "
            "the left into the span 172 to 476 (172.00000000000003 truncated toward zero). Edges "
            "1 and 10 had their lower ends moved up from row 147 to 146, so this row meets "
            "neither. The horizontal edges on lines 2 and 9 are dropped: they take no part, and "
            "are not drawn.");
  EXPECT_EQ(said.at(215),
            "Row 215 meets edge 7 at 267 and edge 4 at 381. The values pair from the left into "
            "the span 267 to 381. Edge 3's lower end was moved up from row 215 to 214, so at "
            "381, where edge 4 begins, this row meets only edge 4. Edge 8's lower end was moved "
            "up from row 215 to 214, so at 267, where edge 7 begins, this row meets only edge 7.");
  EXPECT_EQ(said.at(256),
            "Row 256 meets edge 7 at 253.2090909090909, edges 5 and 6 at 324 and edge 4 at "
            "394.7909090909091. Edges 5 and 6 meet at 324, where both end: one value, counted "
            "once. So the row holds 3 values, an odd count: they pair from the left into the span "
            "253 to 324 (253.2090909090909 truncated toward zero), and 394.7909090909091 is left "
            "over at the right and dropped.");
}

// Edges that meet at one value without ending there: edges 1 and 2 cross at (5, 5).
TEST(RowWords, SayEdgesThatCross) {
  EXPECT_EQ(wordsOf("0 10 10 0\n10 10 0 0\n").at(5),
            "Row 5 meets edges 1 and 2 at 5, where both meet: one value, counted once. A single "
            "value pairs with none, so the row draws nothing.");
}

// A stretch of rows told once: edge 1, (20,8)-(20,4), meets rows 4-7 at 20, and so does edge 2,
// (21,1e20)-(20,4), whose slope of about 1e-20 moves it from 20 only far below. Row 8, where
// edge 1 lost its lower end, meets edge 2 alone.
TEST(RowWords, SayAStretchAndWhereItEnds) {
  const std::map<std::int64_t, std::string> said = wordsOf("20 8 20 4\n21 1e20 20 4\n");
  EXPECT_EQ(said.at(4),
            "Row 4 meets edges 1 and 2 at 20, where both end: one value, counted once. A single "
            "value pairs with none, so the row draws nothing. Rows 5 to 7 meet the same edges at "
            "the same one value, and draw nothing either.");
  EXPECT_EQ(said.at(8),
            "Row 8 meets edge 2 at 20. A single value pairs with none, so the row draws nothing. "
            "Edge 1's lower end was moved up from row 8 to 7, so this row does not meet it.");
  EXPECT_EQ(said.size(), 2u);
}

}  // namespace
}  // namespace Scanfill
