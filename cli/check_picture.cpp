/*
 * Compares a PNG with the picture the fill should leave, pixel by pixel, and explains the first
 * row that differs. checkPicture turns away, in this order, a bad header, another size, another
 * pixel format, damaged chunks and a failed decode; what remains goes to comparePictures. Where
 * the pictures differ, that function runs the fill once more with a CheckFollower to learn which
 * spans and outline lines met the row, so a run has to draw the same each time it is called.
 * Pixels are 0xAARRGGBB, stored row by row, and white counts as not drawn.
 */
#include "cli/check_picture.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "cli/check_follower.h"
#include "cli/check_text.h"
#include "cli/check_trace_words.h"
#include "window/drawing_area.h"

namespace Scanfill {
namespace {

using System::Drawing::Bitmap;

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
// How far a picture is looked at moved, each way, to find it the fill's shifted.
constexpr int kMostShift = 2;

// The caller makes sure that four bytes are there from `at`. Bytes 00 00 01 90 give 400. The cast
// keeps a byte of 0x80 or more from being sign-extended over the bytes before it.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// A drawing surface on a picture in memory, as --picture's, with a follower where one is given.
class PictureSurface final : public Surface {
 public:
  // The picture and the follower are not owned, so they must outlive the surface; a null follower
  // means that nothing follows the run.
  PictureSurface(Bitmap& picture, RunFollower* follower) : picture_(picture), follower_(follower) {}

  void Clear(Color color) override { picture_.Clear(color); }
  void DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) override {
    picture_.DrawLine(pen.color, x1, y1, x2, y2);
  }
  RunFollower* Follower() override { return follower_; }
  std::int64_t LastRowNeeded() const override { return picture_.Height() - 1; }

 private:
  Bitmap& picture_;
  RunFollower* follower_;
};

// A run of one colour other than white along a row: pixels x1 to x2.
struct Run {
  int x1;
  int x2;
  std::uint32_t colour;
};

std::vector<Run> runsOf(const std::uint32_t* row, int width) {
  std::vector<Run> runs;
  for (int x = 0; x < width; ++x) {
    if (row[x] == kWhite) continue;
    // A white pixel leaves a gap in x, so it ends a run as surely as a change of colour does: red
    // at 149, 150 and 160 gives the runs 149 to 150 and 160 to 160.
    if (!runs.empty() && runs.back().x2 == x - 1 && runs.back().colour == row[x]) {
      runs.back().x2 = x;
    } else {
      runs.push_back({x, x, row[x]});
    }
  }
  return runs;
}

// "red at 149 to 150 and 160", "nothing but white"; colours other than red by their hex code.
std::string runsText(const std::vector<Run>& runs) {
  if (runs.empty()) return "white all along";
  constexpr std::size_t kSaid = 8;
  std::string text;
  for (std::size_t i = 0; i < runs.size() && i < kSaid; ++i) {
    const Run& run = runs[i];
    // The " and " goes before the last run of all; where some are left unsaid, it goes before
    // their count instead.
    if (i > 0) text += (i + 1 == runs.size()) ? " and " : ", ";
    // The colour is said again only where it changes from the run before.
    if (i == 0 || run.colour != runs[i - 1].colour) {
      if (run.colour == kRed) {
        text += "red at ";
      } else {
        char hex[24];
        // Alpha is moved from the front to the end, and shown only where the colour is not opaque:
        // 0xFF00FF00 is written #00ff00, and 0x80FF0000 is written #ff000080.
        if ((run.colour >> 24) == 0xFF) {
          std::snprintf(hex, sizeof hex, "#%06x at ", static_cast<unsigned>(run.colour & 0xFFFFFF));
        } else {
          std::snprintf(hex, sizeof hex, "#%06x%02x at ",
                        static_cast<unsigned>(run.colour & 0xFFFFFF),
                        static_cast<unsigned>(run.colour >> 24));
        }
        text += hex;
      }
    }
    text += run.x1 == run.x2 ? std::to_string(run.x1)
                             : std::to_string(run.x1) + " to " + std::to_string(run.x2);
  }
  if (runs.size() > kSaid) text += " and " + counted(runs.size() - kSaid, "run more", "runs more");
  return text;
}

// Whether theirs is the fill's picture moved by dx, dy: every pixel the one dx left and dy up of
// it in the fill's, white where that lies outside.
bool shiftedBy(const Bitmap& expected, const std::vector<std::uint32_t>& theirs, int dx, int dy) {
  const int width = expected.Width();
  const int height = expected.Height();
  const std::uint32_t* pixels = expected.Pixels();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int fromX = x - dx;
      const int fromY = y - dy;
      const bool inside = fromX >= 0 && fromX < width && fromY >= 0 && fromY < height;
      // With dx 1, their pixel 5 is held against the fill's pixel 4, and their column 0 must be
      // white.
      const std::uint32_t wanted = inside ? pixels[fromY * width + fromX] : kWhite;
      if (theirs[static_cast<std::size_t>(y) * width + x] != wanted) return false;
    }
  }
  return true;
}

// dx and dy must not both be 0, or there would be no part to return. 1 and -2 give "1 pixel to the
// right and 2 pixels up".
std::string shiftText(int dx, int dy) {
  std::vector<std::string> parts;
  const auto pixels = [](int n) { return std::to_string(n) + (n == 1 ? " pixel" : " pixels"); };
  if (dx != 0) parts.push_back(pixels(std::abs(dx)) + (dx > 0 ? " to the right" : " to the left"));
  if (dy != 0) parts.push_back(pixels(std::abs(dy)) + (dy > 0 ? " down" : " up"));
  return parts.size() == 1 ? parts[0] : parts[0] + " and " + parts[1];
}

// Where the red run around a span's ends reaches along a row: past them, or short of them.
struct Reach {
  int left;
  int right;
};

// Each end first moves outward through red that joins the span, then inward to the first red if
// its own pixel has none. For a span 10 to 20, red at 8 to 22 gives 8 and 22, and red at 12 to 18
// gives 12 and 18.
Reach reachOf(const RowSpan& span, const std::uint32_t* row, int width) {
  int left = span.x1;
  while (left > 0 && row[left - 1] == kRed) --left;
  while (left < span.x2 && row[left] != kRed) ++left;
  int right = span.x2;
  while (right + 1 < width && row[right + 1] == kRed) ++right;
  while (right > span.x1 && row[right] != kRed) --right;
  return {left, right};
}

// What the comparison knows of the spans' ends on the row: their red reaches past a span's end,
// or stops short of it, where the fill's reaches that end exactly (no outline runs on from it).
void spanEnds(const RowSeen& row, const std::uint32_t* expected, const std::uint32_t* theirs,
              int width, std::vector<std::string>& said) {
  for (const RowSpan& span : row.spans) {
    // reachOf indexes the row with these ends, so a span that leaves the picture is passed over.
    if (span.x1 < 0 || span.x2 >= width || span.x1 > span.x2) continue;
    const Reach fill = reachOf(span, expected, width);
    const Reach got = reachOf(span, theirs, width);
    // Where the fill's own red runs past the end, as an outline can make it, theirs proves nothing
    // about the rule for span ends.
    if (fill.left == span.x1 && got.left != span.x1) {
      said.push_back(spanEndRule("left", span.from, span.x1, got.left));
    }
    if (fill.right == span.x2 && got.right != span.x2) {
      said.push_back(spanEndRule("right", span.to, span.x2, got.right));
    }
  }
}

// The CRC-32 of PNG's chunks (ISO 3309, as zlib's crc32), over a chunk's type and data.
std::uint32_t crc32(std::string_view bytes) {
  // Built on the first call and kept for later ones: entry n is what the eight bits of byte n add
  // to the CRC.
  static const auto table = [] {
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[n] = c;
    }
    return entries;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char byte : bytes) c = table[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// What keeps a PNG from being whole, said as a line says it: a chunk cut short or damaged, or
// no end. Empty where its chunks are whole, up to IEND; what comes after that is left alone,
// as decoders leave it.
std::string chunkProblem(std::string_view png) {
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, thus 12 bytes besides
  // its data. IHDR starts at 8 with 13 bytes of data, so the next chunk starts at 33.
  for (std::size_t at = kSignature.size(); at + 12 <= png.size();) {
    const std::uint32_t length = bigEndian(png, at);
    const std::string type(png.substr(at + 4, 4));
    // The loop's condition keeps this subtraction from wrapping below 0, and no sum is made with a
    // length that may be huge.
    if (length > png.size() - at - 12)
      return "their picture is cut short, in its " + type + " chunk";
    // The CRC covers the type and the data but not the length, and is stored right after them.
    if (crc32(png.substr(at + 4, 4 + length)) != bigEndian(png, at + 8 + length)) {
      return "their picture is damaged: the CRC of its " + type + " chunk does not match";
    }
    if (type == "IEND") return {};
    at += 12 + length;
  }
  return "their picture is cut short: it has no IEND chunk";
}

}  // namespace

bool isPng(std::string_view bytes) { return bytes.starts_with(kSignature); }

PngHeader readPngHeader(std::string_view png) {
  PngHeader header;
  // The signature, then the IHDR chunk: its length (13), its type, width, height, bit depth,
  // colour type.
  if (!isPng(png) || png.size() < 8 + 8 + 13 || png.substr(12, 4) != "IHDR" ||
      bigEndian(png, 8) != 13) {
    return header;
  }
  header.read = true;
  // Offsets count from the start of the bytes: 8 of signature, 4 of length and 4 of type put the
  // width at 16.
  header.width = bigEndian(png, 16);
  header.height = bigEndian(png, 20);
  header.bitDepth = static_cast<unsigned char>(png[24]);
  header.colourType = static_cast<unsigned char>(png[25]);
  return header;
}

std::string pngKind(const PngHeader& header) {
  std::string kind = std::to_string(header.bitDepth) + "-bit ";
  switch (header.colourType) {
    case 0:
      return kind + "greyscale";
    case 2:
      return kind + "RGB";
    case 3:
      return kind + "palette";
    case 4:
      return kind + "greyscale with alpha";
    case 6:
      return kind + "RGBA";
    default:
      return "of colour type " + std::to_string(header.colourType);
  }
}

Bitmap expectedPicture(const ExpectedRun& run) {
  Bitmap picture(kDrawingAreaSize, Color::White);
  PictureSurface surface(picture, nullptr);
  // The run's callback is handed a number of milliseconds and does nothing with it, so no time is
  // spent waiting there.
  run(surface, [](int /*milliseconds*/) {});
  return picture;
}

Bitmap differencePicture(const Bitmap& expected, const std::vector<std::uint32_t>& theirs) {
  Bitmap diff = expected;
  const std::uint32_t* pixels = expected.Pixels();
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 0; x < expected.Width(); ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * expected.Width() + x;
      if (pixels[at] == theirs[at]) continue;
      // A line from a point to itself marks that one pixel. A pixel drawn in the fill counts as
      // missing even where theirs has another colour there instead of white.
      diff.DrawLine(pixels[at] != kWhite ? kMissingColour : kExtraColour, x, y, x, y);
    }
  }
  return diff;
}

std::vector<std::uint32_t> picturedTrace(std::string_view trace) {
  Bitmap picture(kDrawingAreaSize, Color::White);
  TraceLines lines(trace);
  std::string_view line;
  while (lines.next(line)) {
    const Call call = readCall(line);
    if (call.kind == Call::Kind::kClear) picture.Clear(Color::White);
    if (call.kind == Call::Kind::kLine)
      picture.DrawLine(Color::Red, call.x1, call.y1, call.x2, call.y2);
  }
  // The pixels are copied out, since the bitmap that owns them ends with this function.
  return {picture.Pixels(),
          picture.Pixels() + static_cast<std::size_t>(picture.Width()) * picture.Height()};
}

CheckReport checkPicture(const ExpectedRun& run, std::string_view png, const DecodePixels& decode,
                         Bitmap* diff) {
  CheckReport report;
  const PngHeader header = readPngHeader(png);
  const std::string area =
      std::to_string(kDrawingAreaSize.Width) + " x " + std::to_string(kDrawingAreaSize.Height);
  if (!header.read) {
    report.verdict = CheckReport::Verdict::kUnread;
    report.brief = "their picture begins as a PNG, but has no header (IHDR) to read";
    return report;
  }
  // Another size or format gets the verdict different, not unread: the header could be read, and
  // already shows that the picture is not the fill's.
  if (header.width != static_cast<std::uint32_t>(kDrawingAreaSize.Width) ||
      header.height != static_cast<std::uint32_t>(kDrawingAreaSize.Height)) {
    report.verdict = CheckReport::Verdict::kDifferent;
    report.brief = "their picture is " + std::to_string(header.width) + " x " +
                   std::to_string(header.height) + "; the drawing area is " + area;
    return report;
  }
  if (!header.rgb8()) {
    report.verdict = CheckReport::Verdict::kDifferent;
    report.brief = "their picture is " + pngKind(header) +
                   "; the fill's is 8-bit RGB (8-bit RGBA is compared too)";
    return report;
  }
  // Checked before decoding, so that the report can name the chunk at fault.
  if (const std::string problem = chunkProblem(png); !problem.empty()) {
    report.verdict = CheckReport::Verdict::kUnread;
    report.brief = problem;
    return report;
  }
  std::vector<std::uint32_t> theirs;
  // The count is checked too, because the comparison indexes `theirs` by the drawing area's size
  // without further tests.
  if (!decode(png, theirs) ||
      theirs.size() != static_cast<std::size_t>(kDrawingAreaSize.Width) * kDrawingAreaSize.Height) {
    report.verdict = CheckReport::Verdict::kUnread;
    report.brief = "their picture cannot be decoded: its bytes are no whole PNG";
    return report;
  }
  return comparePictures(run, expectedPicture(run), theirs, diff);
}

CheckReport comparePictures(const ExpectedRun& run, const Bitmap& expected,
                            const std::vector<std::uint32_t>& theirs, Bitmap* diff) {
  const int width = expected.Width();
  const int height = expected.Height();
  const std::uint32_t* pixels = expected.Pixels();
  std::int64_t missing = 0, extra = 0, rows = 0;
  int firstRow = -1;
  // Made before the early return below, so that equal pictures fill `diff` as well, with no pixel
  // marked.
  if (diff != nullptr) *diff = differencePicture(expected, theirs);
  for (int y = 0; y < height; ++y) {
    bool rowDiffers = false;
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      if (pixels[at] == theirs[at]) continue;
      rowDiffers = true;
      const bool drawn = pixels[at] != kWhite;
      ++(drawn ? missing : extra);
    }
    if (rowDiffers && firstRow < 0) firstRow = y;
    rows += rowDiffers ? 1 : 0;
  }
  CheckReport report;
  if (firstRow < 0) {
    report.brief =
        std::to_string(width) + " x " + std::to_string(height) + " pixels, as the fill leaves them";
    return report;
  }
  report.verdict = CheckReport::Verdict::kDifferent;
  report.row = firstRow;
  const std::uint32_t* theirRow = theirs.data() + static_cast<std::size_t>(firstRow) * width;
  const std::string expectedRuns = runsText(runsOf(pixels + firstRow * width, width));
  const std::string theirRuns = runsText(runsOf(theirRow, width));
  report.brief = counted(missing + extra, "pixel differs", "pixels differ") + ", in " +
                 counted(rows, "row", "rows") + "; the first is row " + std::to_string(firstRow) +
                 ": expected " + expectedRuns + ", got " + theirRuns;
  report.lines.push_back("  row " + std::to_string(firstRow) + ", expected: " + expectedRuns);
  report.lines.push_back("  row " + std::to_string(firstRow) + ", got:      " + theirRuns);
  // Tries the 24 moves of up to 2 pixels each way; no move at all is left out, as the pictures are
  // known to differ.
  for (int dy = -kMostShift; dy <= kMostShift; ++dy) {
    for (int dx = -kMostShift; dx <= kMostShift; ++dx) {
      if ((dx != 0 || dy != 0) && shiftedBy(expected, theirs, dx, dy)) {
        report.lines.push_back("Their picture is the fill's moved " + shiftText(dx, dy) + ".");
      }
    }
  }
  // The rule at play in that row, from the fill's report of it.
  CheckFollower follower({firstRow}, 0, std::nullopt, height - 1);
  // This second picture is drawn only because the run needs a surface; what counts is what the
  // follower gathers about firstRow.
  Bitmap again(System::Drawing::Size(width, height), Color::White);
  PictureSurface surface(again, &follower);
  run(surface, [](int /*milliseconds*/) {});
  if (const RowSeen* row = follower.row(firstRow)) {
    // Added first, so that what theirs does at the span ends stands above the row's own words.
    spanEnds(*row, pixels + firstRow * width, theirRow, width, report.lines);
    report.lines.push_back(row->words);
  } else {
    report.lines.push_back("Row " + std::to_string(firstRow) +
                           " meets fewer than two edges, so it draws no span.");
  }
  for (const OutlineSeen& line : follower.outlineOnRows()) {
    report.lines.push_back("The outline's line of " + follower.facts().edgeName(line.edge) +
                           ", from " + std::to_string(line.x1) + " " + std::to_string(line.y1) +
                           " to " + std::to_string(line.x2) + " " + std::to_string(line.y2) +
                           ", crosses this row.");
  }
  report.lines.push_back("In all, " + counted(missing + extra, "pixel differs", "pixels differ") +
                         " (" + grouped(missing) + " missing, " + grouped(extra) + " extra), in " +
                         counted(rows, "row", "rows") + ".");
  return report;
}

}  // namespace Scanfill
