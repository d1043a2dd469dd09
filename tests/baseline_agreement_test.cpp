// The core and the baseline reach a run's calls by different routes: the core jumps over rows
// that cannot hold a span and keeps the edges that cross the current row, the baseline walks
// every row over every edge and collects into a std::set. On the same data file they must
// make the very same calls, which checks the core and keeps the baseline honest for the
// benchmarks. The files are generated, so the cases reach far beyond hand-made ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fill/scan/scan_fill.h"
#include "tests/baseline_fill.h"
#include "tests/call_log.h"
#include "tests/edge_files.h"
#include "tests/temp_dir.h"

namespace Scanfill {
namespace {

// A closed polygon through random vertices, its edges listed in random direction, so that
// some are upside down, with vertices on whole rows and between them, repeated vertices and
// rows shared by many vertices: all the places where values collapse or are left over.
void writeRandomPolygon(std::ostream& out, unsigned seed) {
  std::mt19937_64 random(seed);
  const int vertices = 5 + static_cast<int>(random() % 40);
  const bool wholeRows = random() % 2 == 0;
  const auto coordinate = [&](int low, int high) {
    const double whole = low + static_cast<double>(random() % (high - low));
    return wholeRows ? whole : whole + static_cast<double>(random() % 100) / 100.0;
  };
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < vertices; ++i) {
    if (points.size() >= 3 && random() % 8 == 0) {
      points.push_back(points[random() % points.size()]);
    } else {
      points.emplace_back(coordinate(-100, 750), coordinate(-30, 430));
    }
  }
  out.precision(17);
  for (int i = 0; i < vertices; ++i) {
    auto [xa, ya] = points[i];
    auto [xb, yb] = points[(i + 1) % vertices];
    if (random() % 5 == 0) {
      std::swap(xa, xb);
      std::swap(ya, yb);
    } else if (ya < yb) {
      std::swap(xa, xb);
      std::swap(ya, yb);
    }
    out << xa << ' ' << ya << ' ' << xb << ' ' << yb << '\n';
  }
}

struct GeneratedCase {
  std::string name;
  std::function<void(std::ostream&)> write;
};

std::vector<GeneratedCase> generatedCases() {
  std::vector<GeneratedCase> cases = {
      {"ShortEdges", [](std::ostream& out) { writeScatteredEdges(out, 400, 5, 3); }},
      {"ShortEdgesOtherSeed", [](std::ostream& out) { writeScatteredEdges(out, 400, 5, 11); }},
      {"FiftyRowEdges", [](std::ostream& out) { writeScatteredEdges(out, 300, 50, 5); }},
      {"Circle", [](std::ostream& out) { writeCircle(out, 600, 3000.0); }},
      {"StackedEdges", [](std::ostream& out) { writeStackedEdges(out, 200, 30); }},
      {"DeepLimitMadeShallow",
       [](std::ostream& out) { out << "10 20000 20 21000\n100 200 150 50\n200 200 150 50\n"; }},
  };
  for (unsigned seed = 1; seed <= 40; ++seed) {
    cases.push_back({"RandomPolygon" + std::to_string(seed),
                     [seed](std::ostream& out) { writeRandomPolygon(out, seed); }});
  }
  return cases;
}

void PrintTo(const GeneratedCase& c, std::ostream* out) { *out << c.name; }

class BaselineAgreement : public testing::TestWithParam<GeneratedCase> {};

TEST_P(BaselineAgreement, CoreMakesTheBaselinesCalls) {
  const TempDir dir;
  std::ostringstream content;
  GetParam().write(content);
  dir.write("data.txt", content.str());

  CallLog core;
  std::vector<hrana> coreEdges;
  scanFill(core, Pen(Color::Red), coreEdges, core.sleep());
  CallLog baseline;
  std::vector<hrana> baselineEdges;
  baselineScanFill(baseline, Pen(Color::Red), baselineEdges, baseline.sleep());

  // A run that draws nothing would agree trivially; every generated file has spans.
  ASSERT_GT(std::count(core.calls().begin(), core.calls().end(), "sleep 10"), 0);
  ASSERT_EQ(core.calls().size(), baseline.calls().size());
  for (std::size_t i = 0; i < core.calls().size(); ++i) {
    ASSERT_EQ(core.calls()[i], baseline.calls()[i]) << "call " << i;
  }
  EXPECT_EQ(core.colors(), baseline.colors());
}

INSTANTIATE_TEST_SUITE_P(Generated, BaselineAgreement, testing::ValuesIn(generatedCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Scanfill
