// The trace `scanfill --trace` prints: for every tests/data/NAME.txt, and for every case that
// teaches, examples/NAME.txt as examples/cases.txt lists them, byte for byte the call log worked
// out from the rules, tests/data/NAME.calls or tests/examples/NAME.calls, and on standard error
// NAME.stderr beside it (nothing if absent);
// for each of the data files made to hurt (tests/hostile_cases.h), the calls, the one line on
// standard error and the exit status the rules give, and where the program itself is run, the
// same bytes as the run gives inside this test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/trace_run.h"
#include "fill/read/data_file.h"
#include "tests/example_cases.h"
#include "tests/hostile_cases.h"
#include "tests/temp_dir.h"
#include "tests/trace_of.h"

namespace Scanfill {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A data file and where its call log is: `logs`/NAME.calls, and NAME.stderr beside it.
struct GoldenCase {
  std::string name;
  fs::path data;
  fs::path logs;
};

void PrintTo(const GoldenCase& golden, std::ostream* out) { *out << golden.data.string(); }

std::vector<GoldenCase> dataCases() {
  std::vector<GoldenCase> cases;
  for (const auto& entry : fs::directory_iterator(SCANFILL_TEST_DATA)) {
    if (entry.path().extension() == ".txt") {
      cases.push_back({entry.path().stem().string(), entry.path(), SCANFILL_TEST_DATA});
    }
  }
  std::sort(cases.begin(), cases.end(),
            [](const GoldenCase& a, const GoldenCase& b) { return a.name < b.name; });
  return cases;
}

std::vector<GoldenCase> exampleCases() {
  std::vector<GoldenCase> cases;
  for (const ExampleCase& example : exampleList().cases) {
    cases.push_back(
        {example.name(), fs::path(SCANFILL_EXAMPLES) / example.file, SCANFILL_EXAMPLE_LOGS});
  }
  return cases;
}

class Golden : public testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, TraceMatchesCallLog) {
  const fs::path calls = GetParam().logs / (GetParam().name + ".calls");
  const fs::path errors = GetParam().logs / (GetParam().name + ".stderr");
  ASSERT_TRUE(fs::exists(calls)) << calls;
  TempDir dir;
  fs::copy_file(GetParam().data, dir.path() / kDataFileName);
  const Traced traced = traceOf();
  EXPECT_EQ(traced.status, 0);
  EXPECT_EQ(traced.calls, bytesOf(calls));
  EXPECT_EQ(traced.errors, fs::exists(errors) ? bytesOf(errors) : "");
}

const auto goldenName = [](const testing::TestParamInfo<GoldenCase>& info) {
  return info.param.name;
};
INSTANTIATE_TEST_SUITE_P(Data, Golden, testing::ValuesIn(dataCases()), goldenName);
INSTANTIATE_TEST_SUITE_P(Examples, Golden, testing::ValuesIn(exampleCases()), goldenName);

// Plays a trace's lines to `summary` as the calls they stand for. A line that is none of the
// three, or a trace whose last line has no end, makes the summary ill formed.
void replay(std::string_view trace, RunSummary& summary) {
  const Sleep sleep = summary.sleep();
  if (!trace.empty() && trace.back() != '\n') summary.wellFormed = false;
  while (!trace.empty()) {
    const std::size_t end = std::min(trace.find('\n'), trace.size());
    const std::string_view line = trace.substr(0, end);
    trace.remove_prefix(std::min(end + 1, trace.size()));
    int values[4];
    const auto readInts = [&line, &values](std::size_t at, int count) {
      const char* p = line.data() + at;
      const char* const last = line.data() + line.size();
      for (int i = 0; i < count; ++i) {
        if (i > 0 && (p == last || *p++ != ' ')) return false;
        const auto [next, error] = std::from_chars(p, last, values[i]);
        if (error != std::errc()) return false;
        p = next;
      }
      return p == last;
    };
    if (line == "clear") {
      summary.Clear(Color::White);
    } else if (line.starts_with("line ") && readInts(5, 4)) {
      summary.DrawLine(Pen(Color::Red), values[0], values[1], values[2], values[3]);
    } else if (line.starts_with("sleep ") && readInts(6, 1)) {
      sleep(values[0]);
    } else {
      summary.wellFormed = false;
      return;
    }
  }
  summary.finish();
}

class HostileTrace : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileTrace, TraceHasTheCallsTheRulesGive) {
  const TempDir dir;
  GetParam().makeData(dir);
  const Traced traced = traceOf();
  RunSummary summary;
  replay(traced.calls, summary);

  const Outcome& expected = GetParam().outcome;
  EXPECT_TRUE(summary.wellFormed);
  EXPECT_EQ(summary.clears, 1);
  EXPECT_EQ(summary.spans, expected.spans);
  EXPECT_EQ(summary.firstSpan, expected.firstSpan);
  EXPECT_EQ(summary.lastSpan, expected.lastSpan);
  EXPECT_EQ(summary.outlineLines, expected.outlineLines);
  EXPECT_EQ(summary.firstOutline, expected.firstOutline);
  EXPECT_EQ(summary.lastOutline, expected.lastOutline);

  const bool cannotOpen =
      !expected.diagnostic.empty() && expected.diagnostic[0].starts_with("cannot open");
  EXPECT_EQ(traced.status, cannotOpen ? 1 : 0);
  if (expected.diagnostic.empty()) {
    EXPECT_EQ(traced.errors, "");
  } else {
    const std::string& line = traced.errors;
    ASSERT_TRUE(line.starts_with("scanfill: ")) << line;
    ASSERT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    ASSERT_EQ(line.back(), '\n') << line;
    for (const std::string& fact : expected.diagnostic) {
      EXPECT_NE(line.find(fact), std::string::npos) << line;
    }
    for (const unsigned char c : line.substr(0, line.size() - 1)) {
      EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int{c};
    }
  }

  if (kTracedByProgram) {
    std::string inProcess;
    traceRun(
        kDataFileName, [&inProcess](std::string_view lines) { inProcess += lines; },
        [](const std::string&) {});
    // Millions of lines: a difference is shown by where it begins, not in full.
    const auto differs =
        std::mismatch(traced.calls.begin(), traced.calls.end(), inProcess.begin(), inProcess.end())
            .first -
        traced.calls.begin();
    EXPECT_TRUE(traced.calls == inProcess)
        << "the program's trace differs from the run's from byte " << differs << " on ("
        << traced.calls.size() << " bytes, " << inProcess.size() << " expected)";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileTrace, testing::ValuesIn(hostileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Scanfill
