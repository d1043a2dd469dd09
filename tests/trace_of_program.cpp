#include <fstream>
#include <sstream>

#include "tests/run_program.h"
#include "tests/trace_of.h"

namespace Scanfill {
namespace {

std::string bytesOf(const char* file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A Windows program ends the lines it writes to standard error with CR LF.
std::string withLineFeeds(std::string text) {
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

}  // namespace

const bool kTracedByProgram = true;

Traced traceOf() {
  const int status = runProgram(SCANFILL_PROGRAM, {"--trace"}, "trace.out", "trace.err");
  return {bytesOf("trace.out"), withLineFeeds(bytesOf("trace.err")), status};
}

}  // namespace Scanfill
