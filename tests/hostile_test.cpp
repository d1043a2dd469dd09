// Data files made to hurt: each case says what the rules make of it. Every run must end, and
// under the sanitizer build without undefined behaviour; its calls are checked by their counts,
// their first and last spans and outline lines, and its diagnostics by the facts they must name.
// The big files are made at test time in the test's own directory.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "fill/scan_fill.h"
#include "tests/temp_dir.h"
#include "tests/unreadable_file.h"

namespace Scanfill {
namespace {

// Checks the shape of a run as it goes and keeps only a summary, so that a run with millions
// of calls needs no memory for them: one clear to white, then red spans each followed by a
// 10 ms pause, then red outline lines without pauses.
class RunSummary : public Surface {
 public:
  void Clear(Color color) override {
    ++clears;
    if (color != Color::White || spans + outlineLines > 0 || !pending_.empty()) wellFormed = false;
  }

  void DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) override {
    if (pen.color != Color::Red || clears != 1) wellFormed = false;
    closeOutlineLine();
    pending_ = "line " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) +
               " " + std::to_string(y2);
  }

  Sleep sleep() {
    return [this](int milliseconds) {
      // A pause ends a span; a span after the outline has begun is out of place.
      if (milliseconds != 10 || pending_.empty() || outlineLines > 0) wellFormed = false;
      if (spans++ == 0) firstSpan = pending_;
      lastSpan = pending_;
      pending_.clear();
    };
  }

  // The last line drawn is part of the outline when no pause followed it.
  void finish() { closeOutlineLine(); }

  std::int64_t clears = 0;
  std::int64_t spans = 0;
  std::int64_t outlineLines = 0;
  std::string firstSpan, lastSpan, firstOutline, lastOutline;
  bool wellFormed = true;

 private:
  void closeOutlineLine() {
    if (pending_.empty()) return;
    if (outlineLines++ == 0) firstOutline = pending_;
    lastOutline = pending_;
    pending_.clear();
  }

  std::string pending_;
};

struct Outcome {
  std::size_t edges;  // Edges loaded.
  std::int64_t spans;
  std::string firstSpan, lastSpan;
  std::int64_t outlineLines;
  std::string firstOutline, lastOutline;
  // Facts that the one diagnostic line must name; none means the run says nothing.
  std::vector<std::string> diagnostic;
};

struct HostileCase {
  const char* name;
  std::function<void(const TempDir&)> makeData;
  Outcome outcome;
};

void writeData(const TempDir& dir, const std::string& content) { dir.write("data.txt", content); }

std::function<void(const TempDir&)> data(std::string content) {
  return [content](const TempDir& dir) { writeData(dir, content); };
}

// The example triangle without its base, for which the rules give 149 spans from row 51
// (149-150) to row 199 (100-199) and the outline (100,199)-(150,50), (199,199)-(150,50).
const std::string kTriangle = "100 200 150 50\n200 200 150 50\n";
constexpr std::int64_t kTriangleSpans = 149;
const char* const kTriangleFirstSpan = "line 149 51 150 51";
const char* const kTriangleLastSpan = "line 100 199 199 199";
const char* const kTriangleFirstOutline = "line 100 199 150 50";
const char* const kTriangleLastOutline = "line 199 199 150 50";

Outcome triangleWith(std::size_t edges, std::int64_t outlineLines, std::string firstOutline,
                     std::vector<std::string> diagnostic = {}) {
  return {edges,        kTriangleSpans,          kTriangleFirstSpan,   kTriangleLastSpan,
          outlineLines, std::move(firstOutline), kTriangleLastOutline, std::move(diagnostic)};
}

const Outcome kNothingDrawn{0, 0, "", "", 0, "", "", {}};

Outcome nothingDrawn(std::vector<std::string> diagnostic) {
  Outcome outcome = kNothingDrawn;
  outcome.diagnostic = std::move(diagnostic);
  return outcome;
}

// Bytes that neither begin a number nor count as white space, NUL among them, in an order
// fixed by the seed: reading must stop at the first of them.
std::string binaryGarbage(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    const unsigned value = random() % 137;  // 0x00-0x08 and 0x80-0xff.
    c = static_cast<char>(value < 9 ? value : 0x80 + (value - 9));
  }
  bytes[0] = '\0';
  return bytes;
}

// 500,000 pairs of vertical edges one row high: pair r crosses row r alone, from x = r % 300
// to x = 348 + r % 300, so each row draws one span between them. Shortening moves each first
// endpoint up to row r, where the outline draws every edge as a single point.
void writeMillionEdges(const TempDir& dir) {
  std::ofstream out(dir.path() / "data.txt", std::ios::binary);
  for (int row = 0; row < 500000; ++row) {
    const int left = row % 300;
    const int right = 348 + row % 300;
    out << left << ' ' << row + 1 << ' ' << left << ' ' << row << '\n'
        << right << ' ' << row + 1 << ' ' << right << ' ' << row << '\n';
  }
}

// A hundred megabytes of white space in every form, a million lines of it, then the triangle
// and a word on line 1,000,003, so that the line count through all of it shows.
void writeHundredMegabytesOfSpace(const TempDir& dir) {
  std::ofstream out(dir.path() / "data.txt", std::ios::binary);
  std::string line(99, ' ');
  for (std::size_t i = 0; i < line.size(); i += 5) line.replace(i, 5, " \t\v\f\r");
  line += '\n';
  for (int i = 0; i < 1000000; ++i) out << line;
  out << kTriangle << "x";
}

const HostileCase kCases[] = {
    // x1 - x2 overflows to infinity: k is infinite and the shortened x1 is NaN. The edge takes
    // no part in the fill and has no outline.
    {"InfiniteSlopeFromHugeCoordinates", data("1e308 200 -1e308 50\n" + kTriangle),
     triangleWith(3, 2, kTriangleFirstOutline)},
    // Both differences overflow: k is inf / inf, not a number, and the bottom row limit is
    // 1e308, so the rows would run on to row 2147483647.
    {"SlopeNotANumber", data("1e308 1e308 -1e308 -1e308\n" + kTriangle),
     triangleWith(3, 2, kTriangleFirstOutline)},
    // y1 - y2 is 5e-324, the smallest double: k = -100 / 5e-324 is -infinity. Shortening takes
    // y1 to -1 and x1 to (inf - -inf) + 200 = inf, drawn at the int range's end.
    {"InfiniteSlopeFromTinyVerticalExtent", data("100 1e-323 200 5e-324\n" + kTriangle),
     triangleWith(3, 3, "line 2147483647 -1 200 0")},
    // k = 1.5e308 / 75 = 2e306 is finite, but k * y1 = 2e306 * 104 after shortening is not:
    // every row's x is then inf - inf, not a number, and two such edges crossing the
    // triangle's rows add nothing to them. x1 = inf - 6e307 + 0 = inf saturates in the outline.
    {"EveryIntersectionNotANumber", data("1.5e308 105 0 30\n1.5e308 105 10 30\n" + kTriangle),
     triangleWith(4, 4, "line 2147483647 104 0 30")},
    // The largest double is 1.7976931348623157e308, and an ulp there is 2^971, about 2e292.
    // Here k = 1.8e308 / (1e16 + 1) = 1.8e292, since 1e16 + 1 rounds to 1e16. Shortening leaves
    // y1 at 1e16, as 1e16 - 1 rounds back to it; k * y1 is the largest double, and x1 = (k * y1
    // - k * -1) + 0 adds more than half an ulp to it: +inf, while k stays finite. On each of its
    // rows, 0 to 2147483647, the edge meets x = (k * y - k * y1) + inf = +inf. Row 50, where the
    // triangle's edges meet at 150, becomes the span from 150 to +inf, drawn to INT_MAX; rows
    // 51 to 199 draw the triangle's spans and leave +inf over. The outline draws x1 and y1
    // (1e16) saturated.
    {"ShorteningOverflowsToInfinity",
     data("1.7976931348623157e308 1e16 0 -1\n" + kTriangle),
     {3,
      kTriangleSpans + 1,
      "line 150 50 2147483647 50",
      kTriangleLastSpan,
      3,
      "line 2147483647 2147483647 0 -1",
      kTriangleLastOutline,
      {}}},
    // The same mirrored: x1 = -inf, the least value of every row from 0 on. Row 50 spans from
    // -inf to 150; on rows 51 to 199 -inf pairs with the triangle's left edge, and its right
    // edge is left over: the last span runs from INT_MIN to 100.33 on row 199.
    {"ShorteningOverflowsToMinusInfinity",
     data("-1.7976931348623157e308 1e16 0 -1\n" + kTriangle),
     {3,
      kTriangleSpans + 1,
      "line -2147483648 50 150 50",
      "line -2147483648 199 100 199",
      3,
      "line -2147483648 2147483647 0 -1",
      kTriangleLastOutline,
      {}}},
    // +inf from the edge above and the largest double from a vertical edge on rows 1 to 10 both
    // truncate to INT_MAX, but they are two distinct values of each of those rows: one span
    // each, from INT_MAX to INT_MAX.
    {"InfinityAndTheLargestDoubleAreDistinct",
     data("1.7976931348623157e308 1e16 0 -1\n"
          "1.7976931348623157e308 11 1.7976931348623157e308 1\n"),
     {2,
      10,
      "line 2147483647 1 2147483647 1",
      "line 2147483647 10 2147483647 10",
      2,
      "line 2147483647 2147483647 0 -1",
      "line 2147483647 10 2147483647 1",
      {}}},
    // k = 1.8e308 / 1e200 = 1.8e108 is tame, and so is k * y1 after shortening (y1 = 2), but
    // k * y2 = 1.8e108 * -1e200 overflows to -inf, so x1 = (k * 2 - -inf) + 0 = +inf. The edge
    // meets rows 0 to 2 at +inf, and the vertical edge at x = 5 on the same rows closes a span
    // to INT_MAX on each. The outline draws y2 = -1e200 at INT_MIN.
    {"OnlyTheProductOverflows",
     data("1.7976931348623157e308 3 0 -1e200\n5 3 5 0\n"),
     {2,
      3,
      "line 5 0 2147483647 0",
      "line 5 2 2147483647 2",
      2,
      "line 2147483647 2 0 -2147483648",
      "line 5 2 5 0",
      {}}},
    // Vertical edges at the two ends of the double range, on rows 0 to 9: k = 0 and x1 stays at
    // +-1.8e308, so every row spans the whole int range. 1.7976931348623158e308 is read as the
    // largest double too: it lies below the midpoint to the next power of two.
    {"LargestMagnitudesOnBothSides",
     data("-1.7976931348623158e308 10 -1.7976931348623158e308 0\n"
          "1.7976931348623157e308 10 1.7976931348623157e308 0\n"),
     {2,
      10,
      "line -2147483648 0 2147483647 0",
      "line -2147483648 9 2147483647 9",
      2,
      "line -2147483648 9 -2147483648 0",
      "line 2147483647 9 2147483647 0",
      {}}},
    // ... but 1.7976931348623159e308 lies beyond that midpoint: too large for a double, so
    // reading stops there, quoting the first 16 characters.
    {"JustBeyondTheLargestDouble", data(kTriangle + "1.7976931348623159e308 1 2 3\n"),
     triangleWith(2, 2, kTriangleFirstOutline, {"data.txt:3", "\"1.79769313486231...\""})},
    // Doubles from 2^53 on are 2 apart: 1e16 - 1 rounds back to 1e16, so shortening leaves the
    // first edge (k = 1) as it was, and its x on row y is (y - 1e16) + 1e16 with y - 1e16 rounded
    // to an even number, ties to an even multiple of 2: rows 0 to 5 give 0, 0, 2, 4, 4, 4, not
    // 0 to 5. The vertical edge at x = 10 closes a span on each of those rows; below them the
    // first edge runs on alone to row 2147483647.
    {"RowsWhereSubtractingOneChangesNothing",
     data("1e16 1e16 0 0\n10 6 10 0\n"),
     {2,
      6,
      "line 0 0 10 0",
      "line 4 5 10 5",
      2,
      "line 2147483647 2147483647 0 0",
      "line 10 5 10 0",
      {}}},
    // Edges from row 1e16 to 2e16 lie below row 2147483647, where the rows end: they add
    // nothing to the triangle, and the outline draws them saturated.
    {"EdgesBelowTheLastRow", data("0 2e16 0 1e16\n10 2e16 10 1e16\n" + kTriangle),
     triangleWith(4, 4, "line 0 2147483647 0 2147483647")},
    // 1e400 is beyond a double: reading stops on line 3, the edges before it are filled.
    {"NumberOutOfRangeStopsReading", data(kTriangle + "1e400 5 6 7\n50 50 50 300\n"),
     triangleWith(2, 2, kTriangleFirstOutline, {"data.txt:3", "\"1e400\""})},
    // The same inside a record: the record is dropped, and one edge alone draws no span.
    {"NegativeNumberOutOfRangeInsideARecord",
     data("100 200 150 50\n200 200 150 -1e400\n"),
     {1, 0, "", "", 1, kTriangleFirstOutline, kTriangleFirstOutline, {"data.txt:2", "\"-1e400\""}}},
    // The upside-down edge lifts the bottom row limit to 1999999999 and meets no row; its
    // outline starts at its moved first endpoint: x1 = 1e-7 * 1999999999 - 1e-7 * 2.1e9 + 20,
    // just below 10.
    {"BottomRowLimitAtTwoBillion", data("10 2000000000 20 2100000000\n" + kTriangle),
     triangleWith(3, 3, "line 9 1999999999 20 2100000000",
                  {"1 edge lists its upper endpoint first", "(line 1)"})},
    // Binary bytes after the records: reading stops there, and the message shows them escaped.
    {"BinaryBytesAfterTheRecords", data(kTriangle + std::string("\0\x01\x02\xff\xfe rest", 10)),
     triangleWith(2, 2, kTriangleFirstOutline, {"data.txt:3", "\"\\x00\\x01\\x02\\xff\\xfe\""})},
    // A NUL right after a record is the one character consumed there, like a line end.
    {"NulAsRecordSeparator", data("100 200 150 50" + std::string(1, '\0') + "200 200 150 50"),
     triangleWith(2, 2, kTriangleFirstOutline)},
    {"MegabyteOfBinaryGarbage", data(binaryGarbage(1 << 20)),
     nothingDrawn({"data.txt:1", "reading stopped", "\\x00"})},
    {"DirectoryNamedDataTxt", [](const TempDir& dir) { dir.makeDirectory("data.txt"); },
     nothingDrawn({"cannot open data.txt", "Is a directory"})},
    {"MillionEdges",
     writeMillionEdges,
     {1000000,
      500000,
      "line 0 0 348 0",
      "line 199 499999 547 499999",
      1000000,
      "line 0 0 0 0",
      "line 547 499999 547 499999",
      {}}},
    {"HundredMegabytesOfWhiteSpace", writeHundredMegabytesOfSpace,
     triangleWith(2, 2, kTriangleFirstOutline, {"data.txt:1000003", "\"x\""})},
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostileData : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileData, RunEndsWithTheCallsTheRulesGive) {
  const TempDir dir;
  GetParam().makeData(dir);
  RunSummary summary;
  std::vector<hrana> hrany;
  std::vector<std::string> diagnostics;
  scanFill(summary, Pen(Color::Red), hrany, summary.sleep(),
           [&diagnostics](const std::string& line) { diagnostics.push_back(line); });
  summary.finish();

  const Outcome& expected = GetParam().outcome;
  EXPECT_TRUE(summary.wellFormed);
  EXPECT_EQ(summary.clears, 1);
  EXPECT_EQ(hrany.size(), expected.edges);
  EXPECT_EQ(summary.spans, expected.spans);
  EXPECT_EQ(summary.firstSpan, expected.firstSpan);
  EXPECT_EQ(summary.lastSpan, expected.lastSpan);
  EXPECT_EQ(summary.outlineLines, expected.outlineLines);
  EXPECT_EQ(summary.firstOutline, expected.firstOutline);
  EXPECT_EQ(summary.lastOutline, expected.lastOutline);

  if (expected.diagnostic.empty()) {
    EXPECT_TRUE(diagnostics.empty()) << diagnostics.front();
    return;
  }
  ASSERT_EQ(diagnostics.size(), 1u);
  for (const std::string& fact : expected.diagnostic) {
    EXPECT_NE(diagnostics[0].find(fact), std::string::npos) << diagnostics[0];
  }
  // The line goes to a terminal: whatever the file held, it must be plain text.
  for (const unsigned char c : diagnostics[0]) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int{c};
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileData, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A data file that exists but cannot be opened: the area is cleared and stays white, and the
// diagnostic names the folder and the reason. The run reports what it did as text, as
// whileUnreadable asks.
TEST(HostileDataFile, UnreadableFileLeavesTheAreaWhite) {
  const TempDir dir;
  writeData(dir, kTriangle);
  const std::string result = whileUnreadable(dir.path() / "data.txt", [] {
    RunSummary summary;
    std::vector<hrana> hrany{{1, 2, 3, 4, 5}};
    std::vector<std::string> diagnostics;
    scanFill(summary, Pen(Color::Red), hrany, summary.sleep(),
             [&diagnostics](const std::string& line) { diagnostics.push_back(line); });
    summary.finish();
    std::string text = "well formed " + std::to_string(summary.wellFormed) + ", clears " +
                       std::to_string(summary.clears) + ", lines " +
                       std::to_string(summary.spans + summary.outlineLines) + ", edges " +
                       std::to_string(hrany.size()) + "\n";
    for (const std::string& line : diagnostics) text += line + "\n";
    return text;
  });
  const std::u8string folder = std::filesystem::current_path().u8string();
  EXPECT_EQ(result, "well formed 1, clears 1, lines 0, edges 0\ncannot open data.txt in " +
                        std::string(folder.begin(), folder.end()) + ": Permission denied\n");
}

}  // namespace
}  // namespace Scanfill
