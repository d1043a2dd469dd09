// The page follows the fill runs drawn in the form: what each run reads, the edges as it holds
// them, each row's values, edges and spans, and the outline, shown beside the form as the run
// goes (site/teach.js), handed on through platform/web/page.js. A row's arrays are handed over
// as they lie in the program's memory, which page.js reads by the layout checked here.
#include "fill/scan/run_follower.h"

#include <cstddef>
#include <string>

#include "fill/scan/row_words.h"
#include "fill/scan/run_facts.h"
#include "platform/native.h"
#include "platform/web/controls.h"
#include "platform/web/page.h"

namespace System::Windows::Forms {
namespace {

using Scanfill::RowSpan;
using Scanfill::RowValue;

static_assert(sizeof(std::size_t) == 4, "page.js reads edge indices as 32-bit words");
static_assert(sizeof(RowValue) == 16 && offsetof(RowValue, firstEdge) == 8 &&
                  offsetof(RowValue, edgeCount) == 12,
              "page.js reads a row's values as x, first edge and edge count in 16 bytes");
static_assert(sizeof(RowSpan) == 24 && offsetof(RowSpan, x1) == 16 && offsetof(RowSpan, x2) == 20,
              "page.js reads a row's spans as from, to, x1 and x2 in 24 bytes");

// Keeps the facts of the run's edges (RunFacts), so that a row the page wants said in words is
// said here, by the fill's own describeRow, and handed over with its report.
class PageFollower final : public Scanfill::RunFollower {
 public:
  void RunStarted() override {
    facts_.clear();
    scanfill_run_started();
  }
  void RecordRead(const Scanfill::RecordRead& r) override {
    facts_.add(r);
    const int edge = r.edge == Scanfill::RecordRead::kDropped ? -1 : static_cast<int>(r.edge);
    scanfill_run_record(static_cast<double>(r.line), static_cast<double>(r.onLine), r.x1, r.y1,
                        r.x2, r.y2, edge, r.upperEndpointFirst ? 1 : 0);
  }
  void EdgeShortened(const Scanfill::EdgeHeld& e) override {
    facts_.add(e);
    const Scanfill::hrana& s = e.shortened;
    scanfill_run_edge(static_cast<int>(e.edge), s.x1, s.y1, s.x2, s.y2, s.k,
                      static_cast<double>(e.rows.first), static_cast<double>(e.rows.last),
                      static_cast<double>(e.cut.first), static_cast<double>(e.cut.last));
  }
  void RowMet(const Scanfill::RowReport& row) override {
    const std::string words =
        scanfill_run_wants_words() != 0 ? Scanfill::describeRow(row, facts_) : std::string();
    // Held, the page shows what the run has drawn so far, as in a sleep; the row's arrays stay
    // as they are: nothing runs the fill meanwhile.
    if (scanfill_run_row(static_cast<double>(row.y), row.values.data(), row.values.size(),
                         row.edges.data(), row.edges.size(), row.spans.data(), row.spans.size(),
                         row.dropped ? 1 : 0, row.cut.data(), row.cut.size(),
                         static_cast<double>(row.lastRow),
                         words.empty() ? nullptr : words.c_str()) != 0) {
      FlushInvalidations();
      scanfill_run_hold();
    }
  }
  void SpanDrawn(std::int64_t y, int x1, int x2) override {
    scanfill_run_span(static_cast<int>(y), x1, x2);
  }
  void OutlineLineDrawn(std::size_t edge, int x1, int y1, int x2, int y2) override {
    scanfill_run_outline_line(static_cast<int>(edge), x1, y1, x2, y2);
  }
  void OutlineDrawn(std::size_t lines) override { scanfill_run_outline(lines); }

 private:
  Scanfill::RunFacts facts_;
};

}  // namespace

Scanfill::RunFollower* NativeRunFollower() {
  static PageFollower follower;
  return &follower;
}

}  // namespace System::Windows::Forms
