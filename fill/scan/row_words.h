#pragma once

#include <string>

#include "fill/scan/run_facts.h"
#include "fill/scan/run_follower.h"

namespace Scanfill {

// One row of a run said in words, from its report alone: the edges it meets and where, values
// where edges meet (one value, counted once) and what that does to the pairing (the count of
// values it leaves, odd or not), the spans and the truncation that makes their ends, the value
// left over and dropped, the edges shortening moved off the row (and at a vertex, the edges
// below it that the row meets alone), the horizontal edges dropped on it, and the rows after it
// that meet the same one point. Edges are named by their lines in data.txt (RunFacts::edgeName);
// values are written as numberText writes them. One sentence, ending with a full stop, for a person
// to read or hear:
//
//   Row 50 meets edges 1 and 2 at 150, where both end: one value, counted once. A single value
//   pairs with none, so the row draws nothing.
std::string describeRow(const RowReport& row, const RunFacts& facts);

}  // namespace Scanfill
