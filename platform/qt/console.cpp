#include "platform/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace System {
namespace {

// Whether standard output was closed when the program started.
bool outputClosed = false;
// The error of the first write to standard output that failed; 0 while none has.
int outputError = 0;

bool failed(int error) {
  if (outputError == 0) outputError = error != 0 ? error : EIO;
  return false;
}

}  // namespace

// The lowest free descriptor is the one open() takes, so each closed one among 0, 1 and 2 is
// taken in turn by the null device, and none is left for a file opened later.
void Console::OpenClosedStandardStreams() {
  for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
    if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
    const int null = open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != stream) {
      dup2(null, stream);
      close(null);
    }
    if (stream == STDOUT_FILENO) outputClosed = true;
  }
}

bool Console::Write(std::string_view text) {
  if (outputClosed) return failed(EBADF);
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size()) return true;
  return failed(errno);
}

bool Console::Flush() {
  if (outputClosed) return failed(EBADF);
  errno = 0;
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return outputError == 0;
  return failed(errno);
}

std::string Console::WriteProblem() {
  return outputError != 0 ? std::strerror(outputError) : std::string();
}

// One write for the whole line, so that lines from elsewhere cannot come between its parts.
void Console::WriteErrorLine(const String& line) {
  const String text = line + '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace System
