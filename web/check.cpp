// A student's trace or picture checked on the page, by the comparing core of `scanfill --check`
// (cli/check_output.h), against one run of the data file in place: the page puts the bytes it
// compares with there first (web/data_file.js). The page calls it in a worker of its own
// (site/check_worker.js), so that neither the page nor a run under way waits for a check, which
// takes up to three runs without pauses: one to compare, one to explain a difference, and one for
// the picture of what differs. What the page says of a check is this report's text, the words
// the command line prints for the same bytes.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/check_output.h"
#include "fill/read/shown_name.h"
#include "fill/scan/scan_fill.h"

// In site/check_worker.js: the report of a check. `verdict` is CheckReport::Verdict's (0 the
// same, 1 different, 2 not compared), `text` what the command line says of it: the report as
// --check prints it, or the one line on standard error after the program's name where their
// output cannot be compared. `where` is where the run shows the first difference (Where), at
// `row` and its span `span` (-1: none of the fill's); `marks`, where given, holds a byte for each
// pixel of the drawing area, `width` x `height`, row by row: 0 where theirs is as the fill's,
// 1 where theirs lacks it, 2 where theirs has it over.
extern "C" void scanfill_check_answer(int verdict, const char* text, int where, double row,
                                      double span, const std::uint8_t* marks, int width,
                                      int height);

namespace {

using Scanfill::CheckReport;
using System::Drawing::Bitmap;

// Where the run shows the first difference: nowhere (the same, not compared, or a picture of
// another size or kind), at a row (and a span of it), at the start, before any row, or at the
// outline, after every row.
enum Where { kNowhere = 0, kRow, kStart, kOutline };

// What the page has decoded of their PNG: nothing yet, its pixels, or nothing it could decode.
enum Decoded { kNotDecoded = 0, kDecoded, kUndecodable };

Where whereOf(const CheckReport& report) {
  if (report.verdict != CheckReport::Verdict::kDifferent) return kNowhere;
  if (report.row >= 0) return kRow;
  // A trace's first call is the clear; a picture has no call.
  if (report.call == 1) return kStart;
  return report.call > 1 ? kOutline : kNowhere;
}

}  // namespace

// Checks `size` bytes of theirs, the file `name`, against the run of the data file in place.
// Their PNG is decoded by the browser, which the page does only once asked to: a first call with
// `decoded` kNotDecoded returns 1 where the check needs the pixels, answering nothing; the page
// then calls again with their `count` pixels, 4 bytes each as a canvas holds them (red, green,
// blue, alpha), or with kUndecodable. Returns 0 once it has answered (scanfill_check_answer).
extern "C" EMSCRIPTEN_KEEPALIVE int scanfill_check(const char* name, const char* theirs,
                                                   std::size_t size, const std::uint8_t* rgba,
                                                   std::size_t count, int decoded) {
  bool wanted = false;
  const Scanfill::DecodePixels decode = [&](std::string_view /*png*/,
                                            std::vector<std::uint32_t>& pixels) {
    wanted = decoded == kNotDecoded;
    if (decoded != kDecoded) return false;
    pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* p = rgba + 4 * i;
      pixels[i] = static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
                  static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }
    return true;
  };
  const Scanfill::ExpectedRun run = [](Scanfill::Surface& surface, const Scanfill::Sleep& sleep) {
    std::vector<Scanfill::hrana> hrany;
    Scanfill::scanFill(surface, Scanfill::Pen(Scanfill::Color::Red), hrany, sleep);
  };
  Bitmap diff;
  const CheckReport report =
      Scanfill::checkOutput(run, std::string_view(theirs, size), decode, &diff);
  if (wanted) return 1;
  const std::string text = Scanfill::comparedText(Scanfill::shownName(name), report);
  // The pixels that differ, told apart by the colours the picture of what differs marks them in.
  std::vector<std::uint8_t> marks;
  if (report.verdict == CheckReport::Verdict::kDifferent && diff.Width() > 0) {
    const auto colour = [](Scanfill::Color c) {
      return 0xFF000000u | static_cast<std::uint32_t>(c.r) << 16 |
             static_cast<std::uint32_t>(c.g) << 8 | c.b;
    };
    const std::uint32_t missing = colour(Scanfill::kMissingColour);
    const std::uint32_t extra = colour(Scanfill::kExtraColour);
    const std::size_t pixels = static_cast<std::size_t>(diff.Width()) * diff.Height();
    marks.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
      const std::uint32_t p = diff.Pixels()[i];
      marks[i] = p == missing ? 1 : p == extra ? 2 : 0;
    }
  }
  scanfill_check_answer(static_cast<int>(report.verdict), text.c_str(), whereOf(report),
                        static_cast<double>(report.row), static_cast<double>(report.span),
                        marks.empty() ? nullptr : marks.data(), marks.empty() ? 0 : diff.Width(),
                        marks.empty() ? 0 : diff.Height());
  return 0;
}
