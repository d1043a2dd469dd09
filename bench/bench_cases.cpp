/*
 * Supplies the benchmarks' data files and puts them on disk. makeCases pairs each writer with its
 * targets, and prepareCases then runs each writer once, keeps the text, saves it and loads the
 * edges back from the saved file.
 */
#include "bench/bench_cases.h"

#include <fstream>
#include <sstream>

#include "bench/working_directory.h"
#include "fill/read/load_edges.h"
#include "tests/edge_files.h"

namespace Scanfill {

std::vector<BenchCase> makeCases() {
  // In a target the first value is the seconds limit and the second the ratio: {{}, 4.0} sets only
  // a ratio, {0.010, {}} only a time, {} neither. A trailing true sets slowBaseline.
  return {
      {"short_100000",
       "100,000 edges 5 rows tall in the drawing area",
       [](std::ostream& out) { writeScatteredEdges(out, 100000, 5); },
       {{}, 4.0}},
      {"short_1000",
       "1,000 edges 5 rows tall in the drawing area",
       [](std::ostream& out) { writeScatteredEdges(out, 1000, 5); },
       {}},
      {"short_10",
       "10 edges 5 rows tall in the drawing area",
       [](std::ostream& out) { writeScatteredEdges(out, 10, 5); },
       {}},
      {"rows50_100000",
       "100,000 edges 50 rows tall in the drawing area",
       [](std::ostream& out) { writeScatteredEdges(out, 100000, 50); },
       {{}, 1.0}},
      {"circle_100000",
       "circle of 100,000 edges, 400,000 rows high",
       [](std::ostream& out) { writeCircle(out, 100000, 400000.0); },
       {1.0, 100.0},
       true},
      {"deep_limit",
       "triangle + one upside-down edge at row 2e9",
       [](std::ostream& out) { writeDeepLimit(out); },
       {0.010, {}},
       true},
  };
}

void prepareCases(std::vector<BenchCase>& cases, const std::filesystem::path& root) {
  for (BenchCase& c : cases) {
    std::ostringstream out;
    c.write(out);
    c.content = out.str();
    c.directory = root / c.name;
    // Makes one level only, so `root` must exist already.
    std::filesystem::create_directory(c.directory);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // loadEdges opens it.
    std::ofstream(c.directory / kDataFileName, std::ios::binary) << c.content;
    const WorkingDirectory cwd(c.directory);
    loadEdges(c.edges);
  }
}

}  // namespace Scanfill
