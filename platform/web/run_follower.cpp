// The page follows the fill runs drawn in the form: each row's crossings and spans, shown beside
// the form as the run goes (site/teach.js), handed on through platform/web/page.js.
#include "fill/scan/run_follower.h"

#include "platform/native.h"
#include "platform/web/page.h"

namespace System::Windows::Forms {
namespace {

class PageFollower final : public Scanfill::RunFollower {
 public:
  void RowMet(int y, std::span<const double> crossings) override {
    scanfill_run_row(y, crossings.data(), crossings.size());
  }
  void SpanDrawn(int y, int x1, int x2) override { scanfill_run_span(y, x1, x2); }
  void OutlineDrawn(std::size_t lines) override { scanfill_run_outline(lines); }
};

}  // namespace

Scanfill::RunFollower* NativeRunFollower() {
  static PageFollower follower;
  return &follower;
}

}  // namespace System::Windows::Forms
