#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fill/scan/surface.h"

namespace Scanfill {

// The run whose output is expected: one fill of the data file, made on `surface` with `sleep`
// for its pauses. A check makes it twice at most: once to compare, and once more, followed,
// where there is a difference to explain.
using ExpectedRun = std::function<void(Surface& surface, const Sleep& sleep)>;

// What a check of a student's output found, in words.
struct CheckReport {
  enum class Verdict {
    kSame,
    kDifferent,
    kUnread,  // Their output is neither a trace nor a picture that can be read.
  };

  Verdict verdict = Verdict::kSame;
  // One line: "same", or the first difference in short ("call 153 of 301, row 101: expected
  // `line 132 101 167 101`, got `line 132 101 168 101`"), or why their output cannot be read.
  std::string brief;
  // The lines that say it in full: the first difference and what stands before it, the rule at
  // play there, and how much differs in all.
  std::vector<std::string> lines;
  // Where the first difference is, for whoever shows it: its row (-1 where it is on none), and
  // in a trace its call, counted from 1 (0 in a picture).
  std::int64_t row = -1;
  std::int64_t call = 0;
  // In a trace, which span of that row the expected call there is, or the pause after, counted
  // from 0; -1 where it is no span of the row (their span on a row the fill draws none on, the
  // clear, the outline, the end) and in a picture. What the run shows there is that span.
  std::int64_t span = -1;
};

// The report as --check prints it: "same" or "different: " and the brief, then the lines, each
// ended by a line feed.
std::string reportText(const CheckReport& report);
// What is said of their output, called `name`, once compared: reportText, where it could not be
// compared after "cannot compare NAME: ".
std::string comparedText(const std::string& name, const CheckReport& report);

}  // namespace Scanfill
