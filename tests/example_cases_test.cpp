// The cases that teach: examples/cases.txt lists every data file in examples/ once, with a title
// and a sentence, as the README's table does; and each case's golden call log
// (tests/examples/NAME.calls, which tests/golden_test.cpp compares with the program's trace)
// draws, on the rows that make the case worth showing, the spans worked out here by hand from the
// rules, and stays inside the drawing area unless leaving it is the lesson.
#include "tests/example_cases.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "window/drawing_area.h"

namespace Scanfill {
namespace {

namespace fs = std::filesystem;

using Spans = std::vector<std::pair<int, int>>;
using Line = std::array<int, 4>;

// A call log read back: the spans of each row (a line followed by its pause), and the outline
// (the lines after the last pause).
struct ReadLog {
  std::map<int, Spans> rows;
  std::vector<Line> outline;
  bool wellFormed = true;
};

ReadLog readLog(const fs::path& path) {
  ReadLog log;
  std::ifstream in(path);
  std::vector<Line> lines;  // Drawn since the last pause.
  for (std::string text; std::getline(in, text);) {
    std::istringstream words(text);
    std::string call;
    words >> call;
    if (call == "line") {
      Line line;
      for (int& value : line) words >> value;
      if (!words) log.wellFormed = false;
      lines.push_back(line);
    } else if (call == "sleep") {
      if (lines.size() != 1 || lines[0][1] != lines[0][3]) log.wellFormed = false;
      for (const Line& span : lines) log.rows[span[1]].push_back({span[0], span[2]});
      lines.clear();
    } else if (call != "clear") {
      log.wellFormed = false;
    }
  }
  log.outline = lines;
  return log;
}

TEST(ExampleList, ListsEveryCaseOnceWithItsTitleAndSentence) {
  const ExampleList& list = exampleList();
  EXPECT_EQ(list.error, "");
  ASSERT_FALSE(list.cases.empty());
  // The program's own example comes first, as the page opens with it.
  EXPECT_EQ(list.cases.front().file, "data.txt");
  std::set<std::string> listed;
  for (const ExampleCase& example : list.cases) {
    EXPECT_TRUE(listed.insert(example.file).second) << example.file << " is listed twice";
    EXPECT_TRUE(example.file.ends_with(".txt")) << example.file;
    EXPECT_TRUE(fs::is_regular_file(fs::path(SCANFILL_EXAMPLES) / example.file)) << example.file;
    EXPECT_FALSE(example.title.ends_with('.')) << example.title;
    EXPECT_TRUE(example.sentence.ends_with('.')) << example.sentence;
  }
  for (const auto& entry : fs::directory_iterator(SCANFILL_EXAMPLES)) {
    const std::string file = entry.path().filename().string();
    if (file != "cases.txt") {
      EXPECT_TRUE(listed.contains(file)) << file << " is not listed";
    }
  }
}

// The README's table of the cases says what the list says, row for row in its order.
TEST(ExampleList, ReadmeTablesEveryCase) {
  std::ifstream in(SCANFILL_README, std::ios::binary);
  std::vector<std::string> table;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("| `") && line.find(".txt` | ") != std::string::npos) {
      table.push_back(line);
    }
  }
  std::vector<std::string> expected;
  for (const ExampleCase& example : exampleList().cases) {
    expected.push_back("| `" + example.file + "` | " + example.title + " | " + example.sentence +
                       " |");
  }
  EXPECT_EQ(table, expected);
}

// A case with rows worked out from the rules, and what makes it teach.
struct HandCase {
  HandCase(std::string name, std::map<int, Spans> rows, std::vector<Line> outline = {},
           bool insideArea = true)
      : name(std::move(name)),
        rows(std::move(rows)),
        outline(std::move(outline)),
        insideArea(insideArea) {}

  std::string name;
  std::map<int, Spans> rows;  // Each row's spans, in the order drawn; none for an empty row.
  std::vector<Line> outline;  // Where it is the lesson; otherwise not checked here.
  bool insideArea;
};

void PrintTo(const HandCase& hand, std::ostream* out) { *out << hand.name; }

std::vector<HandCase> handCases() {
  return {
      // The apex (150, 50) is the upper end of both edges: row 50 meets both at 150, one value,
      // and draws nothing. Rows 51 to 199 pair the two sides; row 200 meets neither, both having
      // lost it to shortening, and the base on that row is horizontal and dropped.
      {"data", {{50, {}}, {51, {{149, 150}}}, {100, {{133, 166}}}, {199, {{100, 199}}}, {200, {}}}},
      // Vertical sides at 100 and 300: the top row, 100, meets both and is filled; the bottom
      // row, 250, meets neither, as both ended there and were shortened to 249.
      {"rectangle", {{99, {}}, {100, {{100, 300}}}, {249, {{100, 300}}}, {250, {}}}},
      // A notch from the top ends at the valley (200, 180), the lower end of both its edges
      // (k 1 and -1): row 179 meets them at 199 and 201, between the sides, two spans; row 180
      // meets neither and fills across. A notch from the bottom peaks at (200, 220), the upper
      // end of both its edges: row 220 holds 100, 200 once, 300, three values, so it draws 100 to
      // 200 and drops 300. Row 221 has four values again; row 300 is empty.
      {"peak_and_valley",
       {{100, {{100, 120}, {280, 300}}},
        {179, {{100, 199}, {201, 300}}},
        {180, {{100, 300}}},
        {220, {{100, 200}}},
        {221, {{100, 199}, {201, 300}}},
        {299, {{100, 121}, {279, 300}}},
        {300, {}}}},
      // A T: the bar's sides at 100 and 400 run from row 100 to 160, the stem's at 220 and 280
      // from 160 to 300. Row 160 is the bar's bottom and the stem's top: the bar's sides were
      // shortened off it and the stem's begin there, so it fills the stem's width alone.
      {"horizontal_top_and_bottom",
       {{100, {{100, 400}}},
        {159, {{100, 400}}},
        {160, {{220, 280}}},
        {299, {{220, 280}}},
        {300, {}}}},
      // A hexagon whose left and right vertices, (100, 200) and (400, 200), join an edge ending
      // there (its lower end, shortened to row 199, at 101 and 399) and one beginning there
      // (its upper end): row 200 meets only the latter on each side, the widest span.
      {"vertex_on_a_side",
       {{100, {{200, 300}}},
        {199, {{101, 399}}},
        {200, {{100, 400}}},
        {201, {{101, 399}}},
        {299, {{199, 301}}},
        {300, {}}}},
      // The slanted edges (k 1 and -1) cross at (200, 200): row 199 meets them at 199 and 201,
      // row 201 at the same places from the other edges, each pairing into one span; row 200
      // meets both at 200, one value, and draws nothing.
      {"bow_tie",
       {{100, {{100, 300}}},
        {199, {{199, 201}}},
        {200, {}},
        {201, {{199, 201}}},
        {299, {{101, 299}}},
        {300, {}}}},
      // A pentagram of five edges: the top point, row 30, is one value; row 200 crosses the
      // centre between the edges from the top, 268.8 and 379.2 (324 -/+ 100 * 170 / 308), with
      // the edges from the side points outside them at 234.7 and 413.3 (162 + 262 * 53 / 191
      // and its mirror): the spans are the arms, the centre is left empty. On row 147 the edges
      // from the side points begin, at 162 and 486, and the edges from the top are at 286.01 and
      // 361.99 (324 -/+ 100 * 117 / 308); the edge joining the side points there is horizontal
      // and dropped. The two bottom points, row 338, were shortened away.
      {"star",
       {{30, {}}, {147, {{162, 286}, {361, 486}}}, {200, {{234, 268}, {379, 413}}}, {338, {}}}},
      // Two rectangles whose sides lie on x = 200, rows 100 to 249 and 150 to 299: on rows 150
      // to 249 both give 200, one value, so 100, 200 and 300 pair into 100 to 200 and 300 is
      // dropped. From row 250, where the left rectangle's sides were shortened off, the right
      // one fills.
      {"edges_on_one_line",
       {{149, {{100, 200}}},
        {150, {{100, 200}}},
        {249, {{100, 200}}},
        {250, {{200, 300}}},
        {299, {{200, 300}}},
        {300, {}}}},
      // A diamond whose lower right edge is given as 300 200 200 300: its y1 is above its y2, so
      // no row lies between them. The upper half fills; each row of the lower half meets the
      // lower left edge alone and draws nothing. Shortening moves every first endpoint up one
      // row along its edge, that one's too: from (300, 200) to (301, 199).
      {"upper_endpoint_first",
       {{100, {}}, {150, {{150, 250}}}, {199, {{101, 299}}}, {200, {}}, {250, {}}},
       {{299, 199, 200, 100}, {301, 199, 200, 300}, {199, 299, 100, 200}, {101, 199, 200, 100}}},
      // A triangle from (560, -40) to (440, 440) and (680, 440), k -1/4 and 1/4: rows start at
      // 0, where the edges are at 550 and 570; the right edge passes x = 647 after row 308; rows
      // 392 to 439 lie below the area and are drawn all the same; row 440, the base, is empty.
      {"partly_outside",
       {{-1, {}}, {0, {{550, 570}}}, {391, {{452, 667}}}, {439, {{440, 679}}}, {440, {}}},
       {{440, 439, 560, -40}, {679, 439, 560, -40}},
       false},
      // An arrow pointing down: a shaft from 230 to 270 and a head with barbs whose tops are
      // horizontal, from 150 to 180 and 320 to 350 on row 150. Rows 150 to 199 meet six edges:
      // three spans. The barbs' inner edges (k 1 and -1) end where the shaft's sides end, at row
      // 200, all shortened off it, so row 200 meets the head's outer edges alone.
      {"concave_arrow",
       {{59, {}},
        {60, {{230, 270}}},
        {150, {{150, 180}, {230, 270}, {320, 350}}},
        {199, {{174, 229}, {230, 270}, {271, 325}}},
        {200, {{175, 325}}},
        {349, {{249, 250}}},
        {350, {}}}},
  };
}

TEST(ExampleRows, EveryCaseHasRowsWorkedOutByHand) {
  std::set<std::string> listed;
  for (const ExampleCase& example : exampleList().cases) listed.insert(example.name());
  std::set<std::string> worked;
  for (const HandCase& hand : handCases()) worked.insert(hand.name);
  EXPECT_EQ(worked, listed);
}

class ExampleRows : public testing::TestWithParam<HandCase> {};

TEST_P(ExampleRows, CallLogDrawsTheRowsWorkedOutByHand) {
  const HandCase& hand = GetParam();
  const fs::path path = fs::path(SCANFILL_EXAMPLE_LOGS) / (hand.name + ".calls");
  ASSERT_TRUE(fs::exists(path)) << path;
  const ReadLog log = readLog(path);
  EXPECT_TRUE(log.wellFormed);
  for (const auto& [y, spans] : hand.rows) {
    const auto row = log.rows.find(y);
    EXPECT_EQ(row == log.rows.end() ? Spans{} : row->second, spans) << "row " << y;
  }
  if (!hand.outline.empty()) {
    EXPECT_EQ(log.outline, hand.outline);
  }

  // Whether every pixel the run names lies in the area.
  const auto inside = [](int x, int y) {
    return x >= 0 && y >= 0 && x < kDrawingAreaSize.Width && y < kDrawingAreaSize.Height;
  };
  bool allInside = true;
  for (const auto& [y, spans] : log.rows) {
    for (const auto& [x1, x2] : spans) allInside = allInside && inside(x1, y) && inside(x2, y);
  }
  for (const Line& line : log.outline) {
    allInside = allInside && inside(line[0], line[1]) && inside(line[2], line[3]);
  }
  EXPECT_EQ(allInside, hand.insideArea);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleRows, testing::ValuesIn(handCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Scanfill
