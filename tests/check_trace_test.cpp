// --check of a trace, inside the program: every golden call log (tests/data/NAME.calls) against
// the fill of its NAME.txt is the same; traces made wrong by hand from them, each the way a
// student's program goes wrong, part from the fill's at the call worked out by hand, and are
// explained by the rule at play there, in words worked out from the rules. The values a row
// meets are the doubles the rules' arithmetic gives, ((k * y) - (k * y1)) + x1 on the edge as
// shortened, worked out apart in IEEE doubles, as JavaScript writes them.
#include "cli/check_trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "fill/scan/scan_fill.h"
#include "tests/check_cases.h"

namespace Scanfill {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string textOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A golden call log and the data file it is the trace of: tests/data/NAME.calls of
// tests/data/NAME.txt, and tests/examples/NAME.calls of examples/NAME.txt.
struct GoldenLog {
  std::string name;
  fs::path calls;
  fs::path data;
};

class GoldenAgainstItself : public testing::TestWithParam<GoldenLog> {};

TEST_P(GoldenAgainstItself, IsTheSame) {
  const std::string trace = bytesOf(GetParam().calls);
  const CheckReport report = checkTrace(runOf(GetParam().data), trace);
  EXPECT_EQ(report.verdict, CheckReport::Verdict::kSame) << reportText(report);
  const std::size_t calls = linesOf(trace).size();
  // The count with its thousands set apart.
  std::string count = std::to_string(calls);
  for (std::size_t at = count.size(); at > 3; at -= 3) count.insert(at - 3, ",");
  EXPECT_EQ(report.brief, count + (calls == 1 ? " call" : " calls") + ", as the fill makes them");
}

std::vector<GoldenLog> goldenLogs() {
  std::vector<GoldenLog> logs;
  const fs::path data = SCANFILL_TEST_DATA;
  const fs::path examples = SCANFILL_EXAMPLES;
  const std::tuple<fs::path, fs::path, std::string> folders[] = {
      {data, data, "data_"}, {data / ".." / "examples", examples, "example_"}};
  for (const auto& [folder, dataFolder, prefix] : folders) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() != ".calls") continue;
      const std::string stem = entry.path().stem().string();
      logs.push_back({prefix + stem, entry.path(), dataFolder / (stem + ".txt")});
    }
  }
  std::sort(logs.begin(), logs.end(),
            [](const GoldenLog& a, const GoldenLog& b) { return a.name < b.name; });
  return logs;
}

INSTANTIATE_TEST_SUITE_P(Logs, GoldenAgainstItself, testing::ValuesIn(goldenLogs()),
                         [](const auto& info) { return info.param.name; });

// A golden trace made wrong by hand.
struct WrongTrace {
  const char* name;
  const char* golden;
  std::function<void(std::vector<std::string>& lines)> edit;
  std::string brief;
  // What the report says after the calls it quotes: the rule at play, and how much differs.
  std::vector<std::string> said;
};

const std::string kRow50 =
    "Row 50 meets edges 1 and 2 at 150, where both end: one value, counted once. A single value "
    "pairs with none, so the row draws nothing.";
const std::string kRow51 =
    "Row 51 meets edge 1 at 149.66666666666669 and edge 2 at 150.33333333333331. The values pair "
    "from the left into the span 149 to 150 (149.66666666666669 and 150.33333333333331 truncated "
    "toward zero).";

// The example triangle (tests/data/triangle.calls): `clear`, then rows 51 to 199 each a span
// and a pause, the span of row y at call 2 + 2 (y - 51) and its pause right after, then the two
// lines of the outline at calls 300 and 301.
const WrongTrace kWrongTraces[] = {
    {"OneSpanAPixelLonger",
     "triangle",
     [](auto& lines) { lines[99] = "line 133 100 167 100"; },
     "call 100 of 301, row 100: expected `line 133 100 166 100`, got `line 133 100 167 100`",
     {"The span's right end is 166.66666666666666 truncated toward zero: 166, where theirs is 167, "
      "166.66666666666666 rounded to the nearest whole number.",
      "Row 100 meets edge 1 at 133.33333333333334 and edge 2 at 166.66666666666666. The values "
      "pair from the left into the span 133 to 166 (133.33333333333334 and 166.66666666666666 "
      "truncated toward zero).",
      "In all, 1 of 301 calls differs: in 1 row."}},
    // A merged vertex drawn: the apex, where both edges end at one value.
    {"TheApexDrawn",
     "triangle",
     [](auto& lines) {
       lines.insert(lines.begin() + 1, {"line 150 50 150 50", "sleep 10"});
     },
     "call 2 of 301, row 51: expected `line 149 51 150 51`, got `line 150 50 150 50`",
     {"Row 50 draws no span, but their trace draws one there.", kRow50,
      "In all, 2 of 301 calls differ (theirs has 303 calls): in 1 row."}},
    {"APauseMissing",
     "triangle",
     [](auto& lines) { lines.erase(lines.begin() + 2); },
     "call 3 of 301, row 51: expected `sleep 10`, got `line 149 52 150 52`",
     {"Their trace has no `sleep 10` after the span of row 51 from 149 to 150: every span is "
      "followed by a pause of 10 ms.",
      kRow51, "In all, 1 of 301 calls differs (theirs has 300 calls): in 1 row."}},
    {"APauseTwice",
     "triangle",
     [](auto& lines) { lines.insert(lines.begin() + 2, "sleep 10"); },
     "call 4 of 301, row 52: expected `line 149 52 150 52`, got `sleep 10`",
     {"Their trace pauses twice after one span: each span is followed by one pause.",
      "Row 52 meets edge 1 at 149.33333333333334 and edge 2 at 150.66666666666666. The values "
      "pair from the left into the span 149 to 150 (149.33333333333334 and 150.66666666666666 "
      "truncated toward zero).",
      "In all, 1 of 301 calls differs (theirs has 302 calls): in 1 row."}},
    {"APauseOfAnotherLength",
     "triangle",
     [](auto& lines) { lines[2] = "sleep 5"; },
     "call 3 of 301, row 51: expected `sleep 10`, got `sleep 5`",
     {"The pause after each span is 10 ms; theirs is 5.", kRow51,
      "In all, 1 of 301 calls differs: in 1 row."}},
    // Edge 1's outline line from (100, 200) as read instead of (100.33.., 199) as shortened.
    {"AnOutlineEdgeFromItsUnmovedEndpoint",
     "triangle",
     [](auto& lines) { lines[299] = "line 100 200 150 50"; },
     "call 300 of 301, the outline: expected `line 100 199 150 50`, got `line 100 200 150 50`",
     {"The outline draws edge 1 from its first endpoint as shortening moved it one row up, "
      "(100.33333333333334, 199), which truncates toward zero to 100 199; theirs starts at 100 "
      "200, the endpoint as read, (100, 200).",
      "In all, 1 of 301 calls differs: in 1 line of the outline."}},
    // The base, line 3 of triangle.txt, drawn after the outline.
    {"AHorizontalEdgeDrawn",
     "triangle",
     [](auto& lines) { lines.push_back("line 100 200 200 200"); },
     "call 302: expected the end of the trace (301 calls), got `line 100 200 200 200`",
     {"The horizontal edge on line 3 of data.txt is dropped as it is read: it takes no part, and "
      "the outline does not draw it.",
      "In all, 1 of 301 calls differs (theirs has 302 calls): in 1 line of the outline."}},
    // Rows 60 and 61, each a span from 146 to 153, drawn the other way round: their row 61
    // comes where row 60 should, and row 60 after it. Row 60's calls are missing where they
    // belong and come later, four calls in all, of the one row out of its place.
    {"TwoRowsSwapped",
     "triangle",
     [](auto& lines) {
       std::swap(lines[19], lines[21]);
       std::swap(lines[20], lines[22]);
     },
     "call 20 of 301, row 60: expected `line 146 60 153 60`, got `line 146 61 153 61`",
     {"Their trace draws no span from 146 to 153 on row 60: it goes on to row 61.",
      "Row 60 meets edge 1 at 146.66666666666669 and edge 2 at 153.33333333333331. The values "
      "pair from the left into the span 146 to 153 (146.66666666666669 and 153.33333333333331 "
      "truncated toward zero).",
      "Their rows are out of order: row 60 comes after row 61; the fill scans the rows from the "
      "top down, each once.",
      "In all, 4 of 301 calls differ: in 1 row."}},
    // Cut after the span of row 125: its pause and all after it missing, rows 125 to 199 and
    // the outline.
    {"ATraceCutShort",
     "triangle",
     [](auto& lines) { lines.resize(150); },
     "call 151 of 301, row 125: expected `sleep 10`, got the end of their trace (150 calls)",
     {"Their trace ends after 150 calls; the fill's goes on to 301 calls.",
      "In all, 151 of 301 calls differ (theirs has 150 calls): in 75 rows, and in 2 lines of the "
      "outline."}},
    {"ALineThatIsNoCall",
     "triangle",
     [](auto& lines) { lines[3] = "line 149 52 150"; },
     "call 4 of 301, row 52: expected `line 149 52 150 52`, got `line 149 52 150`",
     {"`line 149 52 150` is no call: the lines of a trace are `clear`, `line X1 Y1 X2 Y2` and "
      "`sleep 10`.",
      "Row 52 meets edge 1 at 149.33333333333334 and edge 2 at 150.66666666666666. The values "
      "pair from the left into the span 149 to 150 (149.33333333333334 and 150.66666666666666 "
      "truncated toward zero).",
      "In all, 1 of 301 calls differs: in 1 row."}},
    {"NoClear",
     "triangle",
     [](auto& lines) { lines.erase(lines.begin()); },
     "call 1 of 301: expected `clear`, got `line 149 51 150 51`",
     {"A run begins with `clear`, which clears the drawing area to white.",
      "In all, 1 of 301 calls differs (theirs has 300 calls)."}},
    // Negative crossings truncate toward zero: row 10 of -20.5 30 10 0 and 40 30 10 0 meets the
    // first edge at -0.16666666666666785 (k = -30.5 / 30 on the edge shortened to row 29),
    // which truncates to 0, where rounding down gives -1.
    {"ANegativeEndRoundedDown",
     "negative_x",
     [](auto& lines) { lines[19] = "line -1 10 20 10"; },
     "call 20 of 61, row 10: expected `line 0 10 20 10`, got `line -1 10 20 10`",
     {"The span's left end is -0.16666666666666785 truncated toward zero: 0, where theirs is -1, "
      "-0.16666666666666785 rounded down.",
      "Row 10 meets edge 1 at -0.16666666666666785 and edge 2 at 20. The values pair from the "
      "left into the span 0 to 20 (-0.16666666666666785 truncated toward zero).",
      "In all, 1 of 61 calls differs: in 1 row."}},
    // A dropped value paired: in tests/data/inner_peak.txt, a peak at (10, 5) inside a square
    // of two sides, row 5 meets 0, 10 where edges 3 and 4 end, and 20: one span, 0 to 10, and
    // 20 dropped. Their trace pairs 10, counted twice, with 20 after it.
    {"ADroppedValuePaired",
     "inner_peak",
     [](auto& lines) {
       lines.insert(lines.begin() + 13, {"line 10 5 20 5", "sleep 10"});
     },
     "call 14 of 33, row 6: expected `line 0 6 9 6`, got `line 10 5 20 5`",
     {"Row 5 pairs its values into 1 span, drawn before; their trace draws one more there.",
      "Row 5 meets edge 1 at 0, edges 3 and 4 at 10 and edge 2 at 20. Edges 3 and 4 meet at 10, "
      "where both end: one value, counted once. So the row holds 3 values, an odd count: they "
      "pair from the left into the span 0 to 10, and 20 is left over at the right and dropped.",
      "In all, 2 of 33 calls differ (theirs has 35 calls): in 1 row."}},
};

class WrongTraces : public testing::TestWithParam<WrongTrace> {};

TEST_P(WrongTraces, PartAtTheCallAndRuleWorkedOut) {
  const WrongTrace& wrong = GetParam();
  std::vector<std::string> lines = linesOf(bytesOf(golden(wrong.golden, ".calls")));
  wrong.edit(lines);
  const CheckReport report = checkTrace(runOf(golden(wrong.golden, ".txt")), textOf(lines));
  ASSERT_EQ(report.verdict, CheckReport::Verdict::kDifferent) << reportText(report);
  EXPECT_EQ(report.brief, wrong.brief);
  // The quoted calls, then what is said of them.
  std::vector<std::string> said;
  for (const std::string& line : report.lines) {
    if (!line.starts_with("  ")) said.push_back(line);
  }
  EXPECT_EQ(said, wrong.said) << reportText(report);
}

INSTANTIATE_TEST_SUITE_P(Cases, WrongTraces, testing::ValuesIn(kWrongTraces),
                         [](const auto& info) { return std::string(info.param.name); });

// The calls quoted: expected and theirs, and the three before, the same in both, numbered.
TEST(CheckTrace, QuotesTheCallsAroundTheFirstDifference) {
  std::vector<std::string> lines = linesOf(bytesOf(golden("triangle", ".calls")));
  lines[99] = "line 133 100 167 100";
  const CheckReport report = checkTrace(runOf(golden("triangle", ".txt")), textOf(lines));
  const std::vector<std::string> quoted(report.lines.begin(), report.lines.begin() + 6);
  EXPECT_EQ(quoted, (std::vector<std::string>{
                        "  expected: `line 133 100 166 100`", "  got:      `line 133 100 167 100`",
                        "  before it, the same in both:", "    call 97: `sleep 10`",
                        "    call 98: `line 133 99 166 99`", "    call 99: `sleep 10`"}));
  EXPECT_EQ(report.call, 100);
  EXPECT_EQ(report.row, 100);
}

// Where the first difference stands, for whoever shows the run there: the row, and which of its
// spans the expected call is (or the pause after), from 0. In the star (examples/star.txt) row
// 200 draws two spans, 234 to 268 and then 379 to 413, at lines 446 and 448 of its trace.
TEST(CheckTrace, SaysWhichSpanOfItsRowTheDifferenceIs) {
  struct Case {
    const char* what;
    fs::path calls;
    fs::path data;
    std::function<void(std::vector<std::string>& lines)> edit;
    std::int64_t row;
    std::int64_t span;
  };
  const fs::path star = fs::path(SCANFILL_EXAMPLES) / "star.txt";
  const fs::path starCalls = fs::path(SCANFILL_TEST_DATA) / ".." / "examples" / "star.calls";
  const Case cases[] = {
      {"a span a pixel longer", golden("triangle", ".calls"), golden("triangle", ".txt"),
       [](auto& lines) { lines[99] = "line 133 100 167 100"; }, 100, 0},
      {"the pause after a span missing", golden("triangle", ".calls"), golden("triangle", ".txt"),
       [](auto& lines) { lines.erase(lines.begin() + 2); }, 51, 0},
      {"the second span of a row", starCalls, star,
       [](auto& lines) { lines[447] = "line 379 200 414 200"; }, 200, 1},
      {"the pause after the second span", starCalls, star,
       [](auto& lines) { lines[448] = "sleep 1"; }, 200, 1},
      // Their span on row 50, which draws none: the row is theirs, the span none of the fill's.
      {"the apex drawn", golden("triangle", ".calls"), golden("triangle", ".txt"),
       [](auto& lines) {
         lines.insert(lines.begin() + 1, {"line 150 50 150 50", "sleep 10"});
       },
       51, 0},
      {"a line of the outline", golden("triangle", ".calls"), golden("triangle", ".txt"),
       [](auto& lines) { lines[299] = "line 100 200 150 50"; }, -1, -1},
      // The clear missing: the row is that of their first call, a span of row 51.
      {"no clear", golden("triangle", ".calls"), golden("triangle", ".txt"),
       [](auto& lines) { lines.erase(lines.begin()); }, 51, -1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = linesOf(bytesOf(c.calls));
    ASSERT_GE(lines.size(), 300u) << c.what;
    c.edit(lines);
    const CheckReport report = checkTrace(runOf(c.data), textOf(lines));
    ASSERT_EQ(report.verdict, CheckReport::Verdict::kDifferent) << c.what;
    EXPECT_EQ(report.row, c.row) << c.what;
    EXPECT_EQ(report.span, c.span) << c.what;
  }
}

// CR LF line ends, and a last line without its end, read as the lines they end.
TEST(CheckTrace, TakesCrLfAndALastLineWithoutItsEnd) {
  const std::string trace = bytesOf(golden("triangle", ".calls"));
  std::string crlf;
  for (const char c : trace) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(checkTrace(runOf(golden("triangle", ".txt")), crlf).verdict,
            CheckReport::Verdict::kSame);
  EXPECT_EQ(
      checkTrace(runOf(golden("triangle", ".txt")), trace.substr(0, trace.size() - 1)).verdict,
      CheckReport::Verdict::kSame);
}

// What reads as a trace: nothing at all, or a first line that is a call.
TEST(CheckTrace, ReadsAsATraceWhenTheFirstLineIsACall) {
  EXPECT_TRUE(readsAsTrace(""));
  EXPECT_TRUE(readsAsTrace("clear\n"));
  EXPECT_TRUE(readsAsTrace("line 1 2 3 4\r\nsomething else\n"));
  EXPECT_TRUE(readsAsTrace("sleep 10"));
  EXPECT_FALSE(readsAsTrace("Hello, this is my essay.\n"));
  EXPECT_FALSE(readsAsTrace("clear \n"));
  EXPECT_FALSE(readsAsTrace("line 1 2 3\n"));
  EXPECT_FALSE(readsAsTrace(std::string("\0clear\n", 7)));
}

// Nothing at all is a trace of no call: the first, `clear`, is missing.
TEST(CheckTrace, AnEmptyTraceMissesEveryCall) {
  const CheckReport report = checkTrace(runOf(golden("rectangle", ".txt")), "");
  EXPECT_EQ(report.brief, "call 1 of 303: expected `clear`, got the end of their trace (0 calls)");
  EXPECT_EQ(report.lines.back(),
            "In all, 303 of 303 calls differ (theirs has 0 calls): in 150 rows, and in 2 lines of "
            "the outline.");
}

}  // namespace
}  // namespace Scanfill
