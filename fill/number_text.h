#pragma once

#include <string>

namespace Scanfill {

// A double as JavaScript writes it (Number.prototype.toString): the shortest digits that read
// back as the very same double, placed as 133.33333333333334, 0.000001, 1e+21 or 1.5e-7; -0 as 0,
// and NaN, Infinity, -Infinity. One form for every text the program and its page write, so that
// a value reads the same in a trace's explanation, a table and a sentence.
std::string numberText(double value);

}  // namespace Scanfill
