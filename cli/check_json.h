#pragma once

#include <string>
#include <vector>

namespace Scanfill {

// One case a check graded: one pair of their output and the data file it is compared with.
struct GradedCase {
  std::string name;     // Their file's name, "triangle.calls".
  bool passed = false;  // The same as the fill's.
  std::string output;   // What --check says of it.
};

// The cases in the shape autograders read, Gradescope's results.json: the total score, and one
// test per case with its name, its score (1 the same, 0 else) out of 1, and what was said of it
// as its output. Text that is not UTF-8 is written as U+FFFD, each byte that is none.
std::string resultsJson(const std::vector<GradedCase>& cases);

// `text` as a JSON string, quotes included.
std::string jsonString(const std::string& text);

}  // namespace Scanfill
