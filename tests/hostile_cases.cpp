#include "tests/hostile_cases.h"

#include <fstream>
#include <random>

namespace Scanfill {
namespace {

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

}  // namespace

const std::vector<HostileCase>& hostileCases() {
  static const std::vector<HostileCase> cases = {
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
       {1,
        0,
        "",
        "",
        1,
        kTriangleFirstOutline,
        kTriangleFirstOutline,
        {"data.txt:2", "\"-1e400\""}}},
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
  return cases;
}

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

}  // namespace Scanfill
