// Numbers read and written by the browser's own routines: Number() and toExponential() are
// correctly rounded and shortest in every browser engine, and already there, where the C
// library's strtod and printf would bring a sixth of the program in long-double arithmetic. The
// browser's standard library has no floating-point from_chars or to_chars (fill/seams.h).
#include <emscripten.h>

#include "fill/seams.h"

EM_JS(double, scanfill_number_from_text, (const char* text),
      { return Number(UTF8ToString(text)); });

EM_JS(void, scanfill_number_scientific, (double value, char* text, int size),
      { stringToUTF8(value.toExponential(), text, size); });

namespace Scanfill {

double numberFromText(const char* text) { return scanfill_number_from_text(text); }

std::string numberScientific(double value) {
  char text[32];
  scanfill_number_scientific(value, text, sizeof text);
  return text;
}

}  // namespace Scanfill
