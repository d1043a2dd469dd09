#pragma once

// Data files made to hurt, and what the rules make of each: the cases of tests/hostile_test.cpp,
// which runs the fill on them, and of tests/golden_test.cpp, which runs the program's trace on
// them. Every run must end; its calls are checked by their counts, their first and last spans
// and outline lines, and its diagnostics by the facts they must name. The big files are made at
// test time in the test's own directory.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fill/scan/surface.h"
#include "tests/temp_dir.h"

namespace Scanfill {

// Checks the shape of a run as it goes and keeps only a summary, so that a run with millions
// of calls needs no memory for them: one clear to white, then red spans each followed by a
// 10 ms pause, then red outline lines without pauses.
class RunSummary : public Surface {
 public:
  void Clear(Color color) override {
    ++clears;
    if (color != Color::White || spans + outlineLines > 0 || !pending_.empty()) wellFormed = false;
  }

  void DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) override {
    if (pen.color != Color::Red || clears != 1) wellFormed = false;
    closeOutlineLine();
    pending_ = "line " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) +
               " " + std::to_string(y2);
  }

  Sleep sleep() {
    return [this](int milliseconds) {
      // A pause ends a span; a span after the outline has begun is out of place.
      if (milliseconds != 10 || pending_.empty() || outlineLines > 0) wellFormed = false;
      if (spans++ == 0) firstSpan = pending_;
      lastSpan = pending_;
      pending_.clear();
    };
  }

  // The last line drawn is part of the outline when no pause followed it.
  void finish() { closeOutlineLine(); }

  std::int64_t clears = 0;
  std::int64_t spans = 0;
  std::int64_t outlineLines = 0;
  std::string firstSpan, lastSpan, firstOutline, lastOutline;
  bool wellFormed = true;

 private:
  void closeOutlineLine() {
    if (pending_.empty()) return;
    if (outlineLines++ == 0) firstOutline = pending_;
    lastOutline = pending_;
    pending_.clear();
  }

  std::string pending_;
};

struct Outcome {
  std::size_t edges;  // Edges loaded.
  std::int64_t spans;
  std::string firstSpan, lastSpan;
  std::int64_t outlineLines;
  std::string firstOutline, lastOutline;
  // Facts that the one diagnostic line must name; none means the run says nothing.
  std::vector<std::string> diagnostic;
};

struct HostileCase {
  const char* name;
  std::function<void(const TempDir&)> makeData;
  Outcome outcome;
};

// The cases, each named after what it guards.
const std::vector<HostileCase>& hostileCases();

// How a test names a case: by its name.
void PrintTo(const HostileCase& c, std::ostream* out);

}  // namespace Scanfill
