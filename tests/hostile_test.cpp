// Runs the fill on each of the data files made to hurt (tests/hostile_cases.h): every run must
// end, and under the sanitizer build without undefined behaviour, with the calls and the
// diagnostics the rules give.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fill/scan/scan_fill.h"
#include "tests/hostile_cases.h"
#include "tests/temp_dir.h"
#include "tests/unreadable_file.h"

namespace Scanfill {
namespace {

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

INSTANTIATE_TEST_SUITE_P(Cases, HostileData, testing::ValuesIn(hostileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A data file that exists but cannot be opened: the area is cleared and stays white, and the
// diagnostic names the folder and the reason. The run reports what it did as text, as
// whileUnreadable asks.
TEST(HostileDataFile, UnreadableFileLeavesTheAreaWhite) {
  const TempDir dir;
  dir.write("data.txt", "100 200 150 50\n200 200 150 50\n");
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
