#pragma once

// A row's report handed to the page (scanfill_run_row) as its arrays lie in the program's memory,
// which platform/web/page.js reads by the layout checked here: the port's follower tells a
// press's run so, and the page's worker program the run it makes again (web/replay.cpp).

#include <cstddef>

#include "fill/scan/run_follower.h"
#include "platform/web/page.h"

namespace System::Windows::Forms {

static_assert(sizeof(std::size_t) == 4, "page.js reads edge indices as 32-bit words");
static_assert(sizeof(Scanfill::RowValue) == 16 && offsetof(Scanfill::RowValue, firstEdge) == 8 &&
                  offsetof(Scanfill::RowValue, edgeCount) == 12,
              "page.js reads a row's values as x, first edge and edge count in 16 bytes");
static_assert(sizeof(Scanfill::RowSpan) == 24 && offsetof(Scanfill::RowSpan, x1) == 16 &&
                  offsetof(Scanfill::RowSpan, x2) == 20,
              "page.js reads a row's spans as from, to, x1 and x2 in 24 bytes");

// Tells the page `row`, with its words where there are some (null else); returns 1 where the page
// holds the run before the row's spans, 0 else.
inline int tellRow(const Scanfill::RowReport& row, const char* words) {
  return scanfill_run_row(static_cast<double>(row.y), row.values.data(), row.values.size(),
                          row.edges.data(), row.edges.size(), row.spans.data(), row.spans.size(),
                          row.dropped ? 1 : 0, row.cut.data(), row.cut.size(),
                          static_cast<double>(row.lastRow), words);
}

}  // namespace System::Windows::Forms
