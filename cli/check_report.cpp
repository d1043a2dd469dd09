/*
 * Turns a report into the text to print: a verdict word and the brief on one line, then the
 * further lines.
 */
#include "cli/check_report.h"

namespace Scanfill {

std::string reportText(const CheckReport& report) {
  std::string text;
  switch (report.verdict) {
    case CheckReport::Verdict::kSame:
      text = "same: ";
      break;
    case CheckReport::Verdict::kDifferent:
      text = "different: ";
      break;
    case CheckReport::Verdict::kUnread:
      // An unread report gets no prefix here, since comparedText puts "cannot compare" and the
      // name before it.
      break;
  }
  text += report.brief + "\n";
  for (const std::string& line : report.lines) text += line + "\n";
  return text;
}

std::string comparedText(const std::string& name, const CheckReport& report) {
  const std::string text = reportText(report);
  return report.verdict == CheckReport::Verdict::kUnread ? "cannot compare " + name + ": " + text
                                                         : text;
}

}  // namespace Scanfill
