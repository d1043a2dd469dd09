#pragma once

#include "cli/options.h"
#include "fill/diagnostics.h"

namespace Scanfill {

// Answers --hunt: runs the command the options name, without a shell, on the cases that teach
// and then on polygons made from a seed, each in a new temporary folder holding its data.txt,
// takes its standard output as a trace and compares it with the fill's; shrinks the first case
// that differs and prints it, what --check says of it, and a link to the page with it. Returns
// the exit status: 0 when no case differed, 1 when one did, 2 on trouble. `say` gets the lines
// for standard error.
int huntCommand(const Options& options, const Diagnostics& say);

}  // namespace Scanfill
