#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Scanfill {

// A data file's records as the fill reads them, the horizontal ones too: four numbers each, in
// the order read. What reading stops at, and what lies beyond, is left out.
using Records = std::vector<std::array<double, 4>>;
Records recordsOf(std::string_view data);

// Records written as a data file: one a line, four numbers written shortest (numberText), an
// infinity as 1e999, which reads back as one.
std::string dataOf(const Records& records);

// Whether a data file still makes the program under test fail as it did at first.
using StillFails = std::function<bool(const std::string& data)>;

struct Shrunk {
  std::string data;       // The smallest data file found that still fails.
  std::int64_t runs = 0;  // How many were tried.
  bool timeUp = false;    // Whether the time ran out before no smaller one could be found.
};

// Shrinks a data file that fails while it still fails, as a property test shrinks the input it
// found: written plainly first (recordsOf, dataOf), then fewer records, then the whole polygon
// moved toward row and column 0 or halved, then each number smaller and rounder (0, a multiple
// of 100, 50, 10 or 5, a whole number, half of it, one less). A step is taken only where it
// leaves the file simpler: fewer records, else fewer digits, else smaller numbers; so shrinking
// ends, at `until` at the latest. Where even the plain writing of `data` does not fail, `data`
// is left as it is.
Shrunk shrink(const std::string& data, const StillFails& fails,
              std::chrono::steady_clock::time_point until);

}  // namespace Scanfill
