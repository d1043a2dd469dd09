#pragma once

#include "cli/check_follower.h"
#include "cli/check_report.h"
#include "cli/check_trace.h"

namespace Scanfill {

// The rule for one end of a span that differs, "The span's right end is 167.33333333333331
// truncated toward zero: 167, where theirs is 168, 167.33333333333331 rounded up.": `side` is
// "left" or "right", `v` the value the end is made of, `drawn` the end the fill draws, `got`
// theirs.
std::string spanEndRule(const char* side, double v, int drawn, int got);

// The report of two traces found the same: how many calls they hold.
CheckReport sameTraces(const TraceDifference& difference);

// The report of two traces that differ, in the run's own terms: the first difference, the calls
// before it, what the comparison knows of it (a pause missing or added, a span's end rounded
// instead of truncated toward zero, a span on a row that draws none, an outline line from the
// endpoint as read, a horizontal edge drawn, rows out of order, a trace cut short), what the
// fill's report says of its row (describeRow), and how much differs in all. `follower` followed
// the expected run made again, asked for the rows and the call of the difference.
CheckReport differentTraces(const TraceDifference& difference, const CheckFollower& follower);

}  // namespace Scanfill
