#pragma once

#include <string>

namespace Scanfill {

// What `scanfill --trace` gives for data.txt in the working directory.
struct Traced {
  std::string calls;   // Standard output, byte for byte.
  std::string errors;  // Standard error, its lines ended by LF on every system.
  int status;          // The exit status.
};

// Made by the program itself (tests/trace_of_program.cpp), or, where a test program cannot start
// another, as the browser's build run under Node cannot, by the same run inside the test
// program, written as the program writes it (tests/trace_of_run.cpp).
Traced traceOf();

// Whether traceOf runs the program itself.
extern const bool kTracedByProgram;

}  // namespace Scanfill
