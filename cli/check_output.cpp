/*
 * Tells a PNG from a trace by the bytes alone and hands them to the comparison for that kind; only
 * where neither fits does it write a report itself, and `diff` then stays untouched.
 */
#include "cli/check_output.h"

#include "cli/check_text.h"
#include "cli/check_trace.h"

namespace Scanfill {

CheckReport checkOutput(const ExpectedRun& run, std::string_view theirs, const DecodePixels& decode,
                        System::Drawing::Bitmap* diff) {
  if (isPng(theirs)) return checkPicture(run, theirs, decode, diff);
  if (readsAsTrace(theirs)) {
    CheckReport report = checkTrace(run, theirs);
    if (diff != nullptr) *diff = differencePicture(expectedPicture(run), picturedTrace(theirs));
    return report;
  }
  std::string_view firstLine = theirs.substr(0, theirs.find('\n'));
  // A line that ends in CRLF is shown without its carriage return.
  if (firstLine.ends_with('\r')) firstLine.remove_suffix(1);
  CheckReport report;
  report.verdict = CheckReport::Verdict::kUnread;
  report.brief = "it is neither a PNG nor a trace, whose first line would be a call, not " +
                 shownCall(firstLine);
  return report;
}

}  // namespace Scanfill
