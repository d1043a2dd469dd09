// The page follows the fill runs drawn in the form: what each run reads, the edges as it holds
// them, each row's values, edges and spans, and the outline, shown beside the form as the run
// goes (site/teach.js), handed on through platform/web/page.js (platform/web/told_row.h).
#include "fill/scan/run_follower.h"

#include <string>

#include "fill/scan/row_words.h"
#include "fill/scan/run_facts.h"
#include "platform/native.h"
#include "platform/web/page.h"
#include "platform/web/told_row.h"

namespace System::Windows::Forms {
namespace {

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
    if (tellRow(row, words.empty() ? nullptr : words.c_str()) != 0) {
      NativeFlushDrawing();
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
