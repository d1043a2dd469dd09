#pragma once

#include "fill/keep_alive.h"
#include "fill/read/byte_reader.h"

namespace Scanfill {

enum class NumberRead {
  kNumber,      // A number was read into the value.
  kNotANumber,  // The text there is no number, or one out of the range of a double.
  kStopped,     // The timer said to stop; the value means nothing.
};

// Reads one number where `in` stands, which is not white space, exactly as `std::istream >>
// double` reads it in the classic locale: the same characters are consumed, the same text is
// accepted and the value is the same, the correctly rounded one. Unlike the stream, it keeps at
// most a few hundred digits of a number, all that can decide its value, so that a number
// megabytes long costs no more than reading it, and it counts its work on `timer` as it goes.
//
// The text read: an optional sign, digits with at most one decimal point (at least one digit in
// all), then optionally "e" or "E", an optional sign and digits. A number whose exponent has no
// digits is no number, but everything up to there has been consumed, as the stream does. A
// value too large for a double is no number either; one too small to be told from zero is zero.
NumberRead readNumber(ByteReader& in, double& value, KeepAliveTimer& timer);

}  // namespace Scanfill
