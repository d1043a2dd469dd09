#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "fill/diagnostics.h"
#include "fill/hrana.h"
#include "fill/keep_alive.h"
#include "fill/read/byte_source.h"
#include "fill/read/data_file.h"
#include "fill/read/record_read.h"

namespace Scanfill {

// Empties hrany and reads edge records from `in` until its end or the first text that is not
// a number. A record is four numbers x1 y1 x2 y2, each read as a double in the classic locale,
// followed by exactly one character of any kind. Horizontal edges are dropped. `name` is how
// diagnostics refer to the input.
//
// Returns false where the input could not be read to its end: a read error ("cannot read
// data.txt: Input/output error"), or not enough memory for its edges ("not enough memory for
// the edges of data.txt: it ran out after 1000000 edges"). That one line is all that is reported
// then, and hrany is left empty, its memory given back: a part of a file is not its polygon.
bool readEdges(ByteSource& in, std::vector<hrana>& hrany, const Diagnostics& diagnostics = {},
               const char* name = kDataFileName);
// The same, counting its work on `timer` as it goes; once that says to stop, reading ends where it
// is, hrany is left empty and nothing more is reported. Each record read, horizontal ones
// included, goes to `records` as it is read, before the end shows whether the input could be
// read to it.
bool readEdges(ByteSource& in, std::vector<hrana>& hrany, const Diagnostics& diagnostics,
               const char* name, KeepAliveTimer& timer, const RecordSink& records = {});

// Empties hrany and reads it again from the data file `file`, the window's data.txt unless
// another is named. Returns false when the file cannot be opened or read to its end (hrany then
// stays empty); malformed content just ends the reading. Diagnostics name the file as given, as
// shownName shows it (fill/read/shown_name.h).
bool loadEdges(std::vector<hrana>& hrany, const Diagnostics& diagnostics = {},
               const char* file = kDataFileName);
bool loadEdges(std::vector<hrana>& hrany, const Diagnostics& diagnostics, KeepAliveTimer& timer,
               const char* file = kDataFileName, const RecordSink& records = {});

// The line that says a run had not enough memory for the `edges` edges read from `file` once
// they were read: "not enough memory for the 1000000 edges of data.txt".
std::string notEnoughMemory(const char* file, std::size_t edges);

}  // namespace Scanfill
