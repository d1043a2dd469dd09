// The way back through a run: the run a press made, made again from the same bytes of data.txt
// by the copy of the program in the page's worker (site/replay.js), as its trace is, without
// pauses, up to the step the page wants to show. A run is deterministic, so the picture it leaves
// after step k is the one the press's run showed after step k, pixel for pixel, and the report
// of the row there is the one the page was told. Nothing is kept from one replay to the next:
// going to step k costs a run up to step k; where the step must first be found (a row, the span
// or row before or after another), a run up to the later of the two steps before that.
//
// A run's steps, counted as the page counts them while it follows the run (site/closeup.js):
// step 0 before any row; then one step for each row told that draws nothing, one for each span
// and one for the outline.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fill/scan/row_words.h"
#include "fill/scan/run_facts.h"
#include "fill/scan/scan_fill.h"
#include "platform/bitmap.h"
#include "platform/web/page.h"
#include "platform/web/told_row.h"
#include "window/drawing_area.h"

// In site/replay.js: the answer to scanfill_replay, after the rows it tells (scanfill_run_row).
// `step` is the step shown (-1: none found, nothing shown; after `most`: beyond what the press's
// run has drawn, nothing shown), `kind` what it is (0 the start, 1 a row that draws nothing, 2 a
// span, 3 the outline), `span` which span of its row it is, of `spans`, and `rowStep` the row's
// first step. `asked` says what became of a row asked for: 0 none asked, 1 told by the run, 2 not
// told by the run, its report told first. `picture` and `outline` are the drawing area's pixels
// after the step and the outline's alone (opaque where it lies, at the outline only), in the
// canvas's byte order.
extern "C" void scanfill_replay_answer(double step, int kind, int span, int spans, double rowStep,
                                       int asked, const std::uint8_t* picture,
                                       const std::uint8_t* outline, int width, int height);

namespace {

using Scanfill::RowReport;
using System::Drawing::Bitmap;
using System::Drawing::Color;

// What the page asks for: a step, the first step of a row, or the span or row before or after
// the step it shows.
enum Ask { kStep = 0, kRow, kPreviousSpan, kNextSpan, kPreviousRow, kNextRow };
enum StepKind { kStart = 0, kEmptyRow, kSpan, kOutline };

constexpr double kNone = -1;

// One run made again, for one of three things: to find the step asked for, counting steps and
// drawing nothing; to tell a row the run does not tell, with its words; to draw the picture up to
// a step and tell that step's row.
class Replay final : public Scanfill::RunFollower, public Scanfill::Surface {
 public:
  enum Pass { kFind, kTellRow, kShow };

  Replay(Pass pass, Ask ask, double target, double from)
      : pass_(pass),
        ask_(ask),
        target_(target),
        from_(from),
        picture_(pass == kShow ? Scanfill::kDrawingAreaSize : System::Drawing::Size(0, 0),
                 Color{255, 255, 255}),
        outline_(picture_.Width() ? Scanfill::kDrawingAreaSize : System::Drawing::Size(0, 0),
                 Color{255, 255, 255}),
        done_(pass == kShow && target == 0) {}

  // Runs the fill of data.txt on this surface, without pauses, until done, or once past `most`.
  void run(double most) {
    most_ = most;
    std::vector<Scanfill::hrana> hrany;
    Scanfill::scanFill(
        *this, Scanfill::Pen(Scanfill::Color::Red), hrany, [](int) {}, {},
        [this, most] { return !done_ && step_ <= most; });
  }

  // The step found; one after `most` where the run went past it first.
  double found() const { return !done_ && step_ > most_ ? step_ : found_; }
  bool told() const { return told_; }

  // Hands the page the picture, and at the outline the outline's pixels alone.
  void answer(int asked) {
    const bool atOutline = kind_ == kOutline;
    const std::size_t count = static_cast<std::size_t>(picture_.Width()) * picture_.Height();
    std::vector<std::uint32_t> pixels(atOutline ? 2 * count : count);
    for (std::size_t i = 0; i < count; ++i) {
      pixels[i] = System::Windows::Forms::canvasPixel(picture_.Pixels()[i]);
    }
    if (atOutline) {
      for (std::size_t i = 0; i < count; ++i) {
        pixels[count + i] = (outline_.Pixels()[i] & 0xFFFFFFu) == 0 ? 0xFF000000u : 0u;
      }
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels.data());
    scanfill_replay_answer(step_, kind_, span_, spans_, rowStep_, asked, bytes,
                           atOutline ? bytes + 4 * count : nullptr, picture_.Width(),
                           picture_.Height());
  }

  // The surface: only a pass that shows draws, and every line up to the step's own (a span's
  // line comes before the span is told, and the outline's lines before it is).
  void Clear(Scanfill::Color color) override { picture_.Clear({color.r, color.g, color.b}); }
  void DrawLine(const Scanfill::Pen& pen, int x1, int y1, int x2, int y2) override {
    const Scanfill::Color c = pen.color;
    if (pass_ == kShow && !done_) picture_.DrawLine({c.r, c.g, c.b}, x1, y1, x2, y2);
  }
  RunFollower* Follower() override { return this; }

  std::vector<std::int64_t> RowsWanted() override {
    if (pass_ == kTellRow) return {static_cast<std::int64_t>(target_)};
    return {};
  }
  void RecordRead(const Scanfill::RecordRead& record) override {
    if (pass_ != kFind) facts_.add(record);
  }
  void EdgeShortened(const Scanfill::EdgeHeld& edge) override {
    if (pass_ != kFind) facts_.add(edge);
  }

  void RowMet(const RowReport& row) override {
    if (done_) return;
    const double first = step_ + 1;
    const auto spans = static_cast<double>(row.spans.size());
    if (pass_ == kTellRow) {
      if (row.y <= target_ && target_ <= row.lastRow) tell(row);
      return;
    }
    if (pass_ == kShow && first <= target_ && target_ <= step_ + (spans ? spans : 1)) tell(row);
    if (pass_ == kFind && ask_ == kRow) findRow(row);
    spans_ = static_cast<int>(spans);
    span_ = 0;
    if (spans == 0) count(kEmptyRow, true);
  }
  void SpanDrawn(std::int64_t /*y*/, int /*x1*/, int /*x2*/) override {
    if (!done_ && pass_ != kTellRow) count(kSpan, span_++ == 0);
  }
  void OutlineLineDrawn(std::size_t /*edge*/, int x1, int y1, int x2, int y2) override {
    if (pass_ == kShow && !done_ && target_ == step_ + 1) outline_.DrawLine({}, x1, y1, x2, y2);
  }
  void OutlineDrawn(std::size_t /*lines*/) override {
    if (done_ || pass_ == kTellRow) return;
    spans_ = span_ = 0;
    count(kOutline, true);
    // A row below the last told: the last row with a span is the nearest.
    if (pass_ == kFind && ask_ == kRow) finish(above_);
  }

 private:
  void count(StepKind kind, bool newRow) {
    if (kind_ == kSpan) lastSpan_ = step_;
    ++step_;
    kind_ = kind;
    if (newRow) {
      rowBefore_ = rowStep_;
      rowStep_ = step_;
    }
    if (pass_ == kShow) {
      if (step_ == target_) done_ = true;
    } else if ((ask_ == kPreviousSpan || ask_ == kPreviousRow) && step_ == from_) {
      finish(ask_ == kPreviousSpan ? lastSpan_ : rowBefore_);
    } else if (step_ > from_ &&
               ((ask_ == kNextSpan && kind == kSpan) || (ask_ == kNextRow && newRow))) {
      finish(step_);
    }
  }

  // Row `target` is told when the run tells it, or a stretch of rows from it; its first step,
  // whether it draws nothing or a span, is the next. Where it is not, the nearer of the rows
  // with a span above and below it, the one above where both are as near.
  void findRow(const RowReport& row) {
    const auto r = static_cast<std::int64_t>(target_);
    const bool draws = !row.spans.empty();
    if (row.y <= r && r <= row.lastRow) {
      told_ = true;
      finish(step_ + 1);
    } else if (row.y > r && draws) {
      finish(above_ != kNone && r - aboveY_ <= row.y - r ? above_ : step_ + 1);
    } else if (draws) {
      above_ = step_ + 1;
      aboveY_ = row.y;
    }
  }

  void finish(double step) {
    found_ = step;
    done_ = true;
  }

  // The row's report, as the port tells the one of a press's run, with its words.
  void tell(const RowReport& row) {
    const std::string words = Scanfill::describeRow(row, facts_);
    System::Windows::Forms::tellRow(row, words.c_str());
    if (pass_ == kTellRow) done_ = true;
  }

  Pass pass_;
  Ask ask_;
  double target_;
  double from_;
  double most_ = 0;
  double found_ = kNone;
  bool told_ = false;
  // Where the run stands: its step and what it is, the first step of its row (a row that draws
  // nothing, one with spans, and the outline are each a row of steps) and of the row before, the
  // last span before the step, which span of its row the step is, of how many.
  double step_ = 0;
  StepKind kind_ = kStart;
  double rowStep_ = 0;
  double rowBefore_ = kNone;
  double lastSpan_ = kNone;
  int span_ = 0;
  int spans_ = 0;
  // For a row the run does not tell: the first step of the last row with a span above it.
  double above_ = kNone;
  std::int64_t aboveY_ = 0;
  Bitmap picture_;
  Bitmap outline_;
  bool done_;
  Scanfill::RunFacts facts_;
};

}  // namespace

// Replays the run on the data file in place (the press's bytes, put there by the page) to show
// what the page asks for (`ask`, one of Ask): step `target`, the first step of row `target`, or
// the span or row before or after step `from`; never a step after `most`, the last the press's
// run has made. A row the run does not tell is told first, with its words, and the nearest row
// with a span shown. Tells the page what it found through scanfill_replay_answer, always once.
extern "C" EMSCRIPTEN_KEEPALIVE void scanfill_replay(int ask, double target, double from,
                                                     double most) {
  double step = target;
  int asked = 0;
  // Nothing comes before the start.
  if ((ask == kPreviousSpan || ask == kPreviousRow) && from <= 0) {
    step = kNone;
  } else if (ask != kStep) {
    Replay find(Replay::kFind, static_cast<Ask>(ask), target, from);
    find.run(most);
    step = find.found();
    if (ask == kRow) {
      asked = find.told() ? 1 : 2;
      // A row not told, where the run has got as far: said, before the nearest row with a span.
      if (!find.told() && step <= most) Replay(Replay::kTellRow, kRow, target, 0).run(most);
    }
  }
  if (step == kNone || step > most) {
    scanfill_replay_answer(step, 0, 0, 0, 0, asked, nullptr, nullptr, 0, 0);
    return;
  }
  Replay show(Replay::kShow, kStep, step, 0);
  show.run(step);
  show.answer(asked);
}
