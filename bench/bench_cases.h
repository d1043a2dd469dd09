#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fill/hrana.h"

namespace Scanfill {

// What a case must reach. A case without targets is there for comparison.
struct Target {
  std::optional<double> maxSeconds;  // Loading the file and filling, together.
  std::optional<double> minRatio;    // The baseline's fill time over the core's.
};

// One data file the fill is measured on.
struct BenchCase {
  std::string name;
  std::string description;
  std::function<void(std::ostream&)> write;
  Target target;
  bool slowBaseline = false;  // The baseline takes seconds or more: one iteration is enough.

  // Set by prepareCases: the file's text, the directory that holds it as data.txt, and the
  // edges loadEdges reads from it, which every fill starts from.
  std::string content = {};
  std::filesystem::path directory = {};
  std::vector<hrana> edges = {};
};

// The measured cases, from the data files of edge_files.h.
std::vector<BenchCase> makeCases();

// Writes each case's data file into a directory of its own under `root` and loads its edges.
void prepareCases(std::vector<BenchCase>& cases, const std::filesystem::path& root);

}  // namespace Scanfill
