#pragma once

#include <string>

#include "cli/options.h"
#include "fill/diagnostics.h"

namespace Scanfill {

// Answers --check: compares THEIRS with the fill of FILE, or each case of a folder of data files
// with a folder of submissions, and prints what it found on standard output, as text or, with
// --json, as an autograder reads it. Returns the exit status, as cmp and diff have it: 0 the
// same, 1 different, 2 trouble. `say` gets the lines for standard error.
int checkCommand(const Options& options, const Diagnostics& say);

// The lines of --help that say --check and --hunt.
std::string checkHelp();

}  // namespace Scanfill
