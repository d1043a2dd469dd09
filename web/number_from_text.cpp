#include <emscripten.h>

#include "fill/seams.h"

// The browser's own reading of a number's text, Number(): correctly rounded in every browser
// engine, and already there, where the C library's strtod would bring a sixth of the program in
// long-double arithmetic.
EM_JS(double, scanfill_number_from_text, (const char* text),
      { return Number(UTF8ToString(text)); });

namespace Scanfill {

double numberFromText(const char* text) { return scanfill_number_from_text(text); }

}  // namespace Scanfill
