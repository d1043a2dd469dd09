#include "cli/picture_run.h"

#include <cstdint>
#include <vector>

#include "fill/read/enough_memory.h"
#include "fill/read/load_edges.h"
#include "fill/scan/scan_fill.h"
#include "window/drawing_area.h"

namespace Scanfill {
namespace {

// A drawing surface on a picture in memory: Bitmap's own clear and line rule, as a picture
// box's Graphics draws with them, with no box to repaint. A run on it makes no pause and nobody
// follows it, so rows below the picture, which draw nothing that shows, need not be scanned: a
// small file can ask for billions of rows.
class PictureSurface final : public Surface {
 public:
  explicit PictureSurface(System::Drawing::Bitmap& picture) : picture_(picture) {}

  void Clear(Color color) override { picture_.Clear(color); }
  void DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) override {
    picture_.DrawLine(pen.color, x1, y1, x2, y2);
  }
  std::int64_t LastRowNeeded() const override { return picture_.Height() - 1; }

 private:
  System::Drawing::Bitmap& picture_;
};

}  // namespace

std::optional<System::Drawing::Bitmap> pictureRun(const std::string& file,
                                                  const Diagnostics& report, bool& opened) {
  // The run clears the picture first, so its colour before the run never shows.
  System::Drawing::Bitmap picture(kDrawingAreaSize, Color::White);
  PictureSurface surface(picture);
  std::vector<hrana> hrany;
  if (!enoughMemoryFor([&] {
        opened = scanFill(
            surface, Pen(Color::Red), hrany, [](int /*milliseconds*/) {}, report, {}, file.c_str());
      })) {
    // Reading says so itself; this is the fill's own want, with every edge read.
    const std::size_t edges = hrany.size();
    std::vector<hrana>().swap(hrany);
    opened = false;
    report(notEnoughMemory(file.c_str(), edges));
    return std::nullopt;
  }
  return picture;
}

}  // namespace Scanfill
