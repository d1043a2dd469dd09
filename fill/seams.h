#pragma once

#include <memory>
#include <string>

#include "fill/read/byte_source.h"
#include "fill/read/data_file.h"

// The functions the fill declares and leaves to the program that links it, since what they
// do depends on where the program runs. Every program links one definition of each it needs:
//
//   openDataFile    fill/read/data_file_posix.cpp and data_file_windows.cpp: the desktop
//                   programs, the tests, the benchmarks and the fuzz target, through the system
//                   (their CMake target scanfill_data_file);
//                   web/data_file.cpp: the page, which holds data.txt's bytes itself.
//   numberFromText  web/numbers.cpp, on the page only: where the standard library has
//                   floating-point from_chars (every desktop one), the fill uses that instead.
//   numberScientific  web/numbers.cpp too, for want of floating-point to_chars.
namespace Scanfill {

// Opens the data file `name` (UTF-8, a path relative to the current working directory or a
// whole one) for reading, in text mode where the system has one, and hands out its bytes.
// Returns null when it cannot be opened, and says why in `error`: only a regular file is opened,
// never a directory, a FIFO or a device, since those can hold the thread that reads them, which
// may be the window's, for as long as they like; nor does opening wait. The source tells a read
// error apart from the end (ByteSource::failure). The page has one data file, which it hands over
// whatever the name.
std::unique_ptr<ByteSource> openDataFile(const char* name, DataFileError& error);

// The double nearest the decimal number `text` (digits, then "e" and a signed exponent; no sign,
// no decimal point), ties to even: infinity when it is too large for a double, zero or the
// nearest subnormal when it is too small.
double numberFromText(const char* text);

// A finite, positive double in the shortest scientific form that reads back as the same double:
// "1.3333333333333334e+2", "5e-324".
std::string numberScientific(double value);

}  // namespace Scanfill
