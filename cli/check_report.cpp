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
      break;
  }
  text += report.brief + "\n";
  for (const std::string& line : report.lines) text += line + "\n";
  return text;
}

}  // namespace Scanfill
