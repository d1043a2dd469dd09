// The trace of a run whose output stops taking it: the run stops too, at its next chance.
#include "cli/trace_run.h"

#include <gtest/gtest.h>

#include <string>

#include "fill/read/data_file.h"
#include "tests/temp_dir.h"

namespace Scanfill {
namespace {

// A rectangle 200,000 rows high: a span a row, a trace of some 5 MB, handed on in blocks of
// 64 kB.
constexpr const char* kTall = "0 200000 0 0\n1000 200000 1000 0\n";

// How many blocks the trace of kTall hands on when its output fails at the block `failing`
// (0: never), the run being stopped from there as the command line stops it.
int blocksHandedOn(int failing) {
  int blocks = 0;
  bool written = true;
  traceRun(
      kDataFileName,
      [&](std::string_view /*lines*/) {
        if (++blocks == failing) written = false;
      },
      {}, [&written] { return written; });
  return blocks;
}

TEST(TraceRun, StopsOnceItsOutputFails) {
  const TempDir dir;
  dir.write(kDataFileName, kTall);
  ASSERT_GT(blocksHandedOn(0), 50);
  // The block that failed, and the lines of the span under way, handed on as the run ends.
  EXPECT_LE(blocksHandedOn(1), 2);
  EXPECT_LE(blocksHandedOn(10), 11);
}

}  // namespace
}  // namespace Scanfill
