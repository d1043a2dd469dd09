// Reports the peak memory of one run of loadEdges and scanFill on a million edges.
//
// Usage: memory_peak scattered|circle|stacked [EDGES]
// The data file is written into a fresh directory first, streamed so that writing it costs
// next to no memory; the process's peak resident size then shows what the run itself needs.
// One shape per process, since the peak only ever grows.
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/null_surface.h"
#include "fill/read/load_edges.h"
#include "fill/scan/scan_fill.h"
#include "tests/edge_files.h"

namespace {

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // Kilobytes on Linux.
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace Scanfill;
  const std::string shape = argc > 1 ? argv[1] : "scattered";
  const int edges = argc > 2 ? std::stoi(argv[2]) : 1000000;

  std::string pattern = (fs::temp_directory_path() / "scanfill-memory-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 2;
  const fs::path directory = pattern;
  {
    std::ofstream out(directory / kDataFileName, std::ios::binary);
    if (shape == "scattered") {
      writeScatteredEdges(out, edges, 5);
    } else if (shape == "circle") {
      writeCircle(out, edges, 4.0 * edges);
    } else if (shape == "stacked") {
      writeStackedEdges(out, edges, 10);
    } else {
      std::fprintf(stderr, "memory_peak: unknown shape %s\n", shape.c_str());
      return 2;
    }
  }
  const auto fileBytes = fs::file_size(directory / kDataFileName);
  const long before = peakKilobytes();

  fs::current_path(directory);
  NullSurface surface;
  std::vector<hrana> hrany;
  scanFill(surface, Pen(Color::Red), hrany, skipSleep);
  const long after = peakKilobytes();
  fs::current_path(directory.parent_path());
  fs::remove_all(directory);

  std::printf(
      "%s: %zu edges loaded (%ju bytes of file, %zu bytes per edge), %ld lines drawn; "
      "peak resident %.1f MB (%.1f MB before the run)\n",
      shape.c_str(), hrany.size(), static_cast<std::uintmax_t>(fileBytes), sizeof(hrana),
      surface.lines, after / 1024.0, before / 1024.0);
  return 0;
}
