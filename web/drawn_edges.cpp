// data.txt's records as the fill reads them, for the page's drawing (site/draw.js), which shows
// them in the close-up and joins them into loops whose vertices can be dragged: the page never
// reads numbers in data.txt itself, so it draws exactly the edges a press would read, on the same
// lines, where reading stops at the same text.
//
// It is called by the page while the program waits (for input, or in a run's sleep), and never
// waits itself: it reads the bytes in place with a reader of its own and returns.
#include <emscripten.h>

#include <vector>

#include "fill/read/load_edges.h"

// In site/draw.js: one record, its four numbers as read, the line it stands on, and what the fill
// makes of it: 0 an edge that takes part, 1 a horizontal one, dropped, 2 one listed upper
// endpoint first, which meets no row.
extern "C" void scanfill_drawn_record(double x1, double y1, double x2, double y2, double line,
                                      int kind);

// Reads the data file in place (DataFile.put's bytes) as a press would, telling the page its
// first `most` records, horizontal ones too. Nothing is reported on standard error.
extern "C" EMSCRIPTEN_KEEPALIVE void scanfill_drawn_edges(double most) {
  std::vector<Scanfill::hrana> hrany;
  Scanfill::KeepAliveTimer timer;
  double told = 0;
  Scanfill::loadEdges(
      hrany, {}, timer, Scanfill::kDataFileName, [&told, most](const Scanfill::RecordRead& r) {
        if (told++ >= most) return;
        const int kind = r.edge == Scanfill::RecordRead::kDropped ? 1
                         : r.upperEndpointFirst                   ? 2
                                                                  : 0;
        scanfill_drawn_record(r.x1, r.y1, r.x2, r.y2, static_cast<double>(r.line), kind);
      });
}
